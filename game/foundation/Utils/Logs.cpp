/*
 * Forwards messages to the engine's log and can write a marker line after a delay, using a task
 * that nobody awaits.
 */
#include "foundation/Utils/Logs.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {
namespace {

engine::Task<void> PauseAfter(int milliseconds) {
  co_await engine::Delay(milliseconds, true);
  engine::Debug::Log("Logs | PauseEditor");
}

}  // namespace

void Logs::Error(std::string_view message) { engine::Debug::LogError(message); }
void Logs::Warning(std::string_view message, bool /*onDevice*/) { engine::Debug::LogWarning(message); }
void Logs::Info(std::string_view message, bool /*onDevice*/) { engine::Debug::Log(message); }

void Logs::PauseEditor(float delaySecond) {
  if (delaySecond <= 0) return;
  // Seconds become whole milliseconds, rounded down: 1.5 gives 1500. A zero or negative delay logs
  // nothing.
  Forget(PauseAfter(static_cast<int>(std::floor(static_cast<double>(delaySecond) * 1000.0))));
}

}  // namespace OrvaneTeam
