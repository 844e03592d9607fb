#include "engine/time/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/World.h"
#include "engine/time/Schedulers.h"

namespace engine {
namespace {
std::unique_ptr<Runtime>& Current() {
  static std::unique_ptr<Runtime> current;
  return current;
}

struct SystemEntry {
  Runtime::Phase phase;
  std::function<void()> run;
};
std::vector<SystemEntry>& Systems() {
  static std::vector<SystemEntry> systems;
  return systems;
}
}  // namespace

Runtime::Runtime()
    : world_(std::make_unique<World>()),
      routines_(std::make_unique<RoutineScheduler>()),
      tasks_(std::make_unique<TaskScheduler>()) {}

Runtime::~Runtime() {
  // Frames first (they may hold tasks and refs), then the objects; no callbacks run. Everything stays reachable
  // through Instance() while it goes, since destructors may look.
  tasks_->DestroyDetached();
  routines_->DestroyAll();
  world_->Clear();
}

Runtime& Runtime::Instance() {
  auto& current = Current();
  if (!current) current.reset(new Runtime());
  return *current;
}

void Runtime::Reset() {
  auto& current = Current();
  // Destroyed while still current: destructors that ask for Instance() see the old runtime, not a new one.
  if (current) {
    delete current.get();
    (void)current.release();
  }
  current.reset(new Runtime());
}

int Runtime::RegisterSystem(Phase phase, std::function<void()> system) {
  Systems().push_back({phase, std::move(system)});
  return static_cast<int>(Systems().size());
}

void Runtime::RunSystems(Phase phase) {
  for (auto& s : Systems())
    if (s.phase == phase) GuardedCall("Engine system", s.run);
}

void Runtime::Step(double realDeltaSeconds) {
  double dt = realDeltaSeconds > 0 ? realDeltaSeconds : 0;
  ++frameCount;
  unscaledDeltaTime = dt;
  unscaledTime += dt;
  realtime += dt;
  deltaTime = dt * timeScale;
  time += deltaTime;

  world_->ProcessSceneLoads();
  world_->RunStarts();

  if (timeScale > 0) {
    // A long frame runs the steps of at most maximumDeltaTime of real time; the rest is dropped.
    fixedAccumulator_ += std::min(dt, static_cast<double>(maximumDeltaTime)) * timeScale;
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime) {
      fixedAccumulator_ -= fixedDeltaTime;
      RunFixedStep();
    }
  }

  RunSystems(Phase::Input);
  world_->RunUpdate();
  routines_->RunFrame();
  tasks_->RunFrame();
  RunSystems(Phase::Animation);
  RunSystems(Phase::Tween);
  world_->RunLateUpdate();
  routines_->RunEndOfFrame();
  RunSystems(Phase::EndOfFrame);
  world_->ProcessDestroys();
}

// One self-contained simulation step: what was spawned in the last step starts first, and what was destroyed
// in it is gone before the next, so a step sees the same world at any frame rate.
void Runtime::RunFixedStep() {
  fixedTime += fixedDeltaTime;
  ++fixedStepCount;
  inFixedStep = true;
  world_->RunStarts();
  world_->RunFixedUpdate();
  RunSystems(Phase::FixedMotion);
  RunSystems(Phase::FixedAnimation);
  RunSystems(Phase::FixedStep);
  routines_->RunFixed();
  inFixedStep = false;
  world_->ProcessDestroys();
}

void Runtime::RunFrames(int frames, double fps) {
  for (int i = 0; i < frames; ++i) Step(1.0 / fps);
}

void Runtime::RunFor(double seconds, double fps) {
  auto frames = static_cast<long long>(std::llround(seconds * fps));
  for (long long i = 0; i < frames; ++i) Step(1.0 / fps);
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, double limitSeconds, double fps) {
  auto frames = static_cast<long long>(std::llround(limitSeconds * fps));
  for (long long i = 0; i < frames; ++i) {
    if (predicate()) return true;
    Step(1.0 / fps);
  }
  return predicate();
}

void Runtime::RunRealtime(const std::function<bool()>& shouldStop, double speed) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kMinSleep = std::chrono::milliseconds(1);
  constexpr auto kMaxLag = std::chrono::milliseconds(50);
  const bool fast = speed > 1.0;
  auto last = Clock::now();
  auto next = last;
  while (!Application::quitRequested() && !(shouldStop && shouldStop())) {
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A long stall (debugger, suspended process) must not flood the frame with fixed steps. Sped up, every
    // frame is one frame period, so the game plays as it would at normal speed.
    Step(fast ? 1.0 / fps : std::min(dt, 0.25));
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps * (fast ? speed : 1.0))));
    now = Clock::now();
    // Sped up, a frame is shorter than a sleep's own overshoot: run ahead of the schedule until a sleep is worth
    // taking, and make up a short lag with the frames after it, so that the pace holds on average.
    if (fast) {
      if (now - next > kMaxLag) next = now;
      if (next - now >= kMinSleep) std::this_thread::sleep_until(next);
      continue;
    }
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
  RaiseApplicationQuit();
}

void Runtime::RaiseApplicationQuit() {
  if (quitRaised_) return;
  quitRaised_ = true;
  Application::RaiseQuitting();
  world_->BroadcastQuit();
}

void Runtime::SetApplicationPause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->BroadcastPause(paused);
}

void Runtime::SetApplicationFocus(bool focused) { world_->BroadcastFocus(focused); }

}  // namespace engine
