/*
 * Start brings up the online services and, if enabled, joins the analytics hub, which then
 * delivers events through OnSendEvent. Two notions of readiness are kept apart: the shared flag
 * tells waiting code that the attempt is over, while OnSendEvent asks the services for their real
 * state.
 */
#include "backend/Analystic/PlatformServices.h"

#include <exception>

#include "backend/Analystic/AnalyticService.h"
#include "backend/Analystic/PlatformAnalyticEvent.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/services/Analytics.h"

namespace Tessmor {
namespace {

bool& InitializedFlag() {
  static bool initialized = false;
  return initialized;
}
// Counts resets, so a callback can tell whether it belongs to the current run. One started at
// generation 0 that answers after a reset finds 1 and leaves the new flag alone.
int& Generation() {
  static int generation = 0;
  return generation;
}
const engine::StaticResetHook kResetHook{[] {
  InitializedFlag() = false;
  ++Generation();
}};

}  // namespace

bool PlatformServices::Initialized() { return InitializedFlag(); }
void PlatformServices::OnSuccess() { InitializedFlag() = true; }

void PlatformServices::Initialize() {
  auto& online = engine::Analytics::Online();
  if (online.state() == engine::ServicesState::Initialized) {
    InitializedFlag() = true;
    return;
  }
  // Lowered before the call, so a callback that runs during Initialize is not overwritten.
  InitializedFlag() = false;
  const int generation = Generation();
  try {
    online.Initialize([generation](bool) {
      if (generation == Generation()) OnSuccess();
    });
  } catch (const std::exception& e) {
    // The sign-in waits on this flag; services that cannot even start must not hold start-up for ever.
    engine::Debug::LogWarning(std::string("PlatformServices | Initialize | failed to start: ") + e.what());
    OnSuccess();
  }
}

void PlatformServices::OnSendEvent(const std::string& evtName, const EventValues& evtParams) {
  auto& online = engine::Analytics::Online();
  // Events that arrive before the services are ready, or after a failed start, are dropped and not
  // kept for later.
  if (online.state() != engine::ServicesState::Initialized) return;
  PlatformAnalyticEvent event(evtName);
  for (const auto& [key, value] : evtParams) event.AddParameter(key, value);
  online.RecordEvent(event.name(), event.parameters());
}

void PlatformServices::Start() {
  Initialize();
  if (_analyticEnabled) AnalyticService::AddSender(this);
}

void PlatformServices::OnDestroy() { AnalyticService::RemoveSender(this); }

}  // namespace Tessmor
