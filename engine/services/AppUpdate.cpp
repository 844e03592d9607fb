/*
 * Holds the installed update service and answers update queries locally. The delay setting picks
 * one of three paths: no answer, a timed task, or a post to the main thread.
 */
#include "engine/services/AppUpdate.h"

#include "engine/core/StaticRegistry.h"
#include "engine/services/MainThread.h"
#include "engine/time/Task.h"

namespace engine {
namespace {
std::shared_ptr<IAppUpdateService>& Installed() {
  static std::shared_ptr<IAppUpdateService> service;
  return service;
}
StaticResetHook resetHook{[] { Installed().reset(); }};

Task<void> AnswerLater(double seconds, AppUpdateInfo info, std::function<void(AppUpdateInfo)> done) {
  // Delay takes whole milliseconds, so 1.5 seconds becomes 1500 and a part below one millisecond
  // is cut off.
  co_await Delay(static_cast<int>(seconds * 1000), true);
  if (done) done(info);
}
}  // namespace

void LocalAppUpdateService::RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) {
  // The callback is dropped uncalled, so a caller must cope with silence.
  if (delay_ < 0) return;
  // The answer is fixed at the request; later setting changes affect only later requests.
  AppUpdateInfo info{available_ ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable};
  if (delay_ > 0) {
    Forget(AnswerLater(delay_, info, std::move(done)));
    return;
  }
  PostToMainThread([info, done = std::move(done)] {
    if (done) done(info);
  });
}

IAppUpdateService& AppUpdate::Get() {
  auto& installed = Installed();
  if (!installed) installed = std::make_shared<LocalAppUpdateService>();
  return *installed;
}

void AppUpdate::Install(std::shared_ptr<IAppUpdateService> service) { Installed() = std::move(service); }

}  // namespace engine
