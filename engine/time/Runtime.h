#pragma once
#include <functional>
#include <memory>

namespace engine {

class World;
class RoutineScheduler;
class TaskScheduler;

// The main loop. One frame (Step) runs, in order: scene loads requested earlier; Start of new behaviours; the
// fixed steps (FixedUpdate, then the FixedStep systems such as triggers, then routines waiting for the fixed
// step); the Input systems; Update; routines and delayed calls; task continuations; the Animation and Tween
// systems; LateUpdate; end-of-frame routines; the EndOfFrame systems; deferred destroys.
class Runtime {
 public:
  enum class Phase { FixedStep, Input, Animation, Tween, EndOfFrame };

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
  // `shouldStop` says so; raises the quit callbacks before it returns.
  void RunRealtime(const std::function<bool()>& shouldStop);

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
  int frameCount = 0;
  int fixedStepCount = 0;
  bool inFixedStep = false;

  ~Runtime();

 private:
  Runtime();
  void RunSystems(Phase phase);
  double fixedAccumulator_ = 0;
  bool paused_ = false;
  bool quitRaised_ = false;
  std::unique_ptr<World> world_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TaskScheduler> tasks_;
};

}  // namespace engine
