/*
 * Implements the local analytics services and the log they share. Events from both become one
 * record type, which AnalyticsLog writes to the engine log and then appends to its list. The list
 * and the two installed services live in one State, so a single static reset drops them together.
 * Completions are posted to the main thread rather than called inside the request.
 */
#include "engine/services/Analytics.h"

#include <fmt/format.h>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/services/MainThread.h"

namespace engine {
namespace {
struct State {
  std::vector<RecordedAnalyticsEvent> events;
  std::shared_ptr<IMobileAnalytics> mobile;
  std::shared_ptr<IOnlineServices> online;
};
State& S() {
  static State state;
  return state;
}
// Assigning a fresh State also releases the installed services, so the next access creates local
// defaults again.
StaticResetHook resetHook{[] { S() = State{}; }};

std::string Describe(const RecordedAnalyticsEvent& e) {
  std::string text = fmt::format("[Analytics:{}] {}", e.service, e.name);
  for (auto& p : e.parameters) {
    // The value may hold one of several types; the visitor formats whichever it holds as "
    // name=value".
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) text += fmt::format(" {}={}", p.name, v);
          else text += fmt::format(" {}={}", p.name, v);
        },
        p.value);
  }
  return text;
}
}  // namespace

const std::vector<RecordedAnalyticsEvent>& AnalyticsLog::events() { return S().events; }
void AnalyticsLog::Record(RecordedAnalyticsEvent event) {
  // The text is built before the event is moved into the list, because the move may empty its
  // strings.
  Debug::Log(Describe(event));
  S().events.push_back(std::move(event));
}
void AnalyticsLog::Clear() { S().events.clear(); }

void LocalMobileAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied at the time of the call, so a later SetDependencyStatus does not alter an
  // answer already queued.
  PostToMainThread([status = dependency_, done = std::move(done)] {
    if (done) done(status);
  });
}

void LocalMobileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  AnalyticsLog::Record({"mobile", name, parameters});
}

void LocalOnlineServices::Initialize(std::function<void(bool)> done) {
  state_ = ServicesState::Initializing;
  PostToMainThread([this, done = std::move(done)] {
    // The failure setting is read when the posted call runs, so a change made after Initialize but
    // before then still counts. The state is updated first, so the callback already sees the
    // result.
    state_ = fails_ ? ServicesState::Uninitialized : ServicesState::Initialized;
    if (done) done(!fails_);
  });
}

void LocalOnlineServices::RecordEvent(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& parameters) {
  RecordedAnalyticsEvent e{"online", name, {}};
  for (auto& [k, v] : parameters) e.parameters.push_back({k, v});
  AnalyticsLog::Record(std::move(e));
}

IMobileAnalytics& Analytics::Mobile() {
  // Created on first use; installing null therefore brings the local service back at the next
  // call.
  if (!S().mobile) S().mobile = std::make_shared<LocalMobileAnalytics>();
  return *S().mobile;
}
void Analytics::InstallMobile(std::shared_ptr<IMobileAnalytics> service) { S().mobile = std::move(service); }
IOnlineServices& Analytics::Online() {
  if (!S().online) S().online = std::make_shared<LocalOnlineServices>();
  return *S().online;
}
void Analytics::InstallOnline(std::shared_ptr<IOnlineServices> service) { S().online = std::move(service); }

}  // namespace engine
