/*
 * Gives game code static access to the clock values held by the Runtime singleton. Nothing is
 * cached here, so a value that is set shows in the next read. While a fixed step runs, deltaTime,
 * time and timeAsDouble switch to the fixed clock, so the same game code works in both kinds of
 * update.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/time/Runtime.h"

namespace engine {

float Time::deltaTime() {
  auto& rt = Runtime::Instance();
  return rt.inFixedStep ? rt.fixedDeltaTime : static_cast<float>(rt.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Runtime::Instance().unscaledDeltaTime); }
float Time::time() {
  auto& rt = Runtime::Instance();
  return static_cast<float>(rt.inFixedStep ? rt.fixedTime : rt.time);
}
float Time::unscaledTime() { return static_cast<float>(Runtime::Instance().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::Instance().realtime); }
// Keeps the precision that time() loses: past 131072 seconds, a float can only step by 1/64 s.
double Time::timeAsDouble() {
  auto& rt = Runtime::Instance();
  return rt.inFixedStep ? rt.fixedTime : rt.time;
}
double Time::realtimeSinceStartupAsDouble() { return Runtime::Instance().realtime; }
float Time::fixedDeltaTime() { return Runtime::Instance().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { Runtime::Instance().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::fixedTime() { return static_cast<float>(Runtime::Instance().fixedTime); }
float Time::maximumDeltaTime() { return Runtime::Instance().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { Runtime::Instance().maximumDeltaTime = std::max(0.0001f, seconds); }
float Time::timeScale() { return Runtime::Instance().timeScale; }
// Zero is allowed here, unlike the two step lengths, which are held at 0.0001 or more; negative
// scales become zero.
void Time::SetTimeScale(float scale) { Runtime::Instance().timeScale = std::max(0.0f, scale); }
int Time::frameCount() { return Runtime::Instance().frameCount; }
bool Time::inFixedTimeStep() { return Runtime::Instance().inFixedStep; }

}  // namespace engine
