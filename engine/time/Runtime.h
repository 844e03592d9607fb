#pragma once
#include <functional>
#include <memory>

namespace engine {

class World;
class RoutineScheduler;
class TaskScheduler;

// The main loop. One frame (Step) runs, in order: scene loads requested earlier; Start of new behaviours; the
// fixed steps; the Input systems; Update; routines and delayed calls; task continuations; the Animation and
// Tween systems; LateUpdate; end-of-frame routines; the EndOfFrame systems; deferred destroys.
//
// Each fixed step is self-contained: Start of behaviours that became pending; FixedUpdate; the FixedMotion
// (agents), FixedAnimation (animators) and FixedStep (triggers) systems; routines waiting for the fixed step;
// then the destroys requested during the step. Inside it Time::time() is the fixed time and Time::deltaTime()
// the fixed delta.
class Runtime {
 public:
  // FixedMotion (navigation agents), FixedAnimation (animators that animate physics) and FixedStep (physics
  // triggers) run inside every fixed step in that order, after FixedUpdate.
  enum class Phase { FixedStep, Input, Animation, Tween, EndOfFrame, FixedMotion, FixedAnimation };

  static Runtime& Instance();
  // Throws away every object, routine and task (no callbacks run) and starts from a clean state.
  static void Reset();

  // Engine facilities (physics, UI input, animators, tweens) plug their per-frame work in here once, at
  // static-initialisation time; systems keep their own state and register a static reset.
  static int RegisterSystem(Phase phase, std::function<void()> system);

  void Step(double realDeltaSeconds);
  void RunFrames(int frames, double fps = 60.0);
  void RunFor(double seconds, double fps = 60.0);
  // Steps until the predicate holds or `limitSeconds` of real time have been simulated; returns the predicate.
  bool RunUntil(const std::function<bool()>& predicate, double limitSeconds, double fps = 60.0);
  // Runs on the real clock at Application::targetFrameRate without busy waiting, until Application::Quit or
  // `shouldStop` says so; raises the quit callbacks before it returns. A `speed` above 1 runs the loop that many
  // times faster: every frame advances the clocks (game and real time alike) by one frame period, and frames
  // follow each other `speed` times sooner on average (as fast as the machine allows when it cannot keep up);
  // the loop sleeps only once it is a millisecond ahead, since a shorter sleep overshoots by more than a frame.
  void RunRealtime(const std::function<bool()>& shouldStop, double speed = 1.0);

  void RaiseApplicationQuit();
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  bool applicationPaused() const { return paused_; }

  World& world() { return *world_; }
  RoutineScheduler& routines() { return *routines_; }
  TaskScheduler& tasks() { return *tasks_; }

  // Clock state read by Time.
  double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
  double deltaTime = 0, unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  // A frame runs the fixed steps of at most this much real time; the rest of a longer frame is dropped.
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  int fixedStepCount = 0;
  bool inFixedStep = false;

  ~Runtime();

 private:
  Runtime();
  void RunSystems(Phase phase);
  void RunFixedStep();
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  bool quitRaised_ = false;
  std::unique_ptr<World> world_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TaskScheduler> tasks_;
};

}  // namespace engine
