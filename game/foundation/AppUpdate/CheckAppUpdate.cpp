/*
 * Requests the update information, waits for it frame by frame, and then either ends quietly or
 * reports the update and shows a prompt. The answer travels from the service callback to the
 * routine through a shared record. A registered prompt handler takes precedence over the HUD
 * panel, and both get the same text and the same button action.
 */
#include "foundation/AppUpdate/CheckAppUpdate.h"

#include <memory>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/services/AppUpdate.h"
#include "engine/services/Platform.h"
#include "engine/time/Time.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files set up their statics.
CheckAppUpdate::PromptHandler& Prompt() {
  static CheckAppUpdate::PromptHandler handler;
  return handler;
}
// Drops the handler on a static reset, together with whatever it captured.
const engine::StaticResetHook kResetHook{[] { Prompt() = nullptr; }};

const char* AvailabilityName(engine::UpdateAvailability availability) {
  using A = engine::UpdateAvailability;
  switch (availability) {
    case A::Unknown: return "Unknown";
    case A::UpdateNotAvailable: return "UpdateNotAvailable";
    case A::UpdateAvailable: return "UpdateAvailable";
    case A::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
  }
  return "Unknown";
}

// Outlives the routine: the service may answer after the time-out.
struct PendingAnswer {
  std::optional<engine::AppUpdateInfo> info;
};

}  // namespace

void CheckAppUpdate::SetPromptHandler(PromptHandler handler) { Prompt() = std::move(handler); }

// The callback is taken by value so that it lives in the coroutine frame across the waits.
engine::Routine CheckAppUpdate::CheckNewAppUpdateRoutine(std::function<void()> onUpdateAvailable) {
  auto pending = std::make_shared<PendingAnswer>();
  // The lambda holds its own share of the record, so writing a late answer still hits live memory.
  engine::AppUpdate::Get().RequestUpdateInfo([pending](engine::AppUpdateInfo info) { pending->info = info; });
  const double started = engine::Time::realtimeSinceStartupAsDouble();

  // An answer that is already there skips the wait without losing a frame.
  while (!pending->info) {
    if (engine::Time::realtimeSinceStartupAsDouble() - started >= kTimeoutSeconds) {
      engine::Debug::LogWarning("[InAppUpdate] GetAppUpdateInfo timeout -> fallback.");
      co_return;
    }
    co_await engine::NextFrame{};
  }

  const engine::UpdateAvailability availability = pending->info->availability;
  if (availability != engine::UpdateAvailability::UpdateAvailable) {
    engine::Debug::Log(std::string("[InAppUpdate] No update. Availability=") + AvailabilityName(availability));
    co_return;
  }
  // Runs before any prompt, so the caller learns of the update even if no prompt can be shown.
  if (onUpdateAvailable) onUpdateAvailable();
  if (Prompt()) {
    Prompt()(kUpdateText, [] { OpenPlayStorePage(); });
    co_return;
  }
  HUDSystem* hud = HUDSystem::Instance();
  GoogleLoginPanel* prompt = hud != nullptr ? hud->Show<GoogleLoginPanel>(ShowType::KeepCurrent, true) : nullptr;
  if (prompt != nullptr) prompt->ShowPanel(kUpdateText, [] { OpenPlayStorePage(); });
  else engine::Debug::LogError("[InAppUpdate] An update is available but the update prompt cannot be shown.");
}

std::string CheckAppUpdate::PlayStorePageUrl() {
  std::string host = engine::Platform::storeHost();
  // Removes one trailing slash, since the next line adds its own.
  if (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/" + kStorePagePath + "?id=" + engine::Application::identifier();
}

void CheckAppUpdate::OpenPlayStorePage() { engine::Platform::OpenURL(PlayStorePageUrl()); }

}  // namespace OrvaneTeam
