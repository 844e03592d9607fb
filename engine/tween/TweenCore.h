#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class Tween;
class Sequence;
}  // namespace engine

namespace engine::detail {

class SequenceCore;

// The state of one tween or sequence. Created by the Tween and Sequence factories and the shortcuts, owned by
// the tween system while it runs and by every handle to it; a killed tween stays readable through its handles.
class TweenCore {
 public:
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings (before the tween starts).
  Ease ease = Ease::OutQuad;
  float delay = 0;
  double duration = 0;  // one loop
  int loops = 1;        // -1: infinite
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;
  bool hasId = false;
  std::size_t idHash = 0;
  std::string id;
  const void* targetKey = nullptr;
  std::shared_ptr<LifeToken> targetLife;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  double delayElapsed = 0;
  double position = 0;  // time into the loops, delay excluded
  int loopIndex = 0;
  double loopTime = 0;  // time into the current loop
  bool started = false;
  bool rendered = false;  // rendered since the last rewind: a sequence's callbacks at 0 fire only once
  bool playing = true;
  bool complete = false;
  bool killed = false;
  bool nested = false;   // owned by a sequence: the sequence drives it
  bool listed = false;   // in the tween system's active list

  bool infinite() const { return loops < 0; }
  double FullDuration() const;  // the loops' duration without the delay (one loop when infinite)
  bool TargetGone() const { return targetLife && !targetLife->alive; }

  // Moves to `newPosition` (clamped to the loops), rendering and raising the callbacks on the way; loop ends
  // crossed raise OnStepComplete, the end OnComplete. `internalCallbacks` decides whether a sequence's
  // callbacks fire (they do in normal updates, not when jumping to the end with Complete).
  void Goto(double newPosition, bool internalCallbacks);
  // Back to the start values (if it ever started) and position 0, delay included; raises nothing.
  virtual void Rewind();
  // One frame of `dt` seconds: the delay first, then the loops. Raises OnKill and leaves `killed` set when a
  // target has gone.
  void Advance(double dt);
  // Ends the tween: raises OnKill once and takes it out of the system.
  void DoKill();
  void DoComplete(bool internalCallbacks);

 protected:
  TweenCore() = default;
  static void Raise(const std::function<void()>& callback);
  // Captures start values; runs once, when the tween first renders.
  virtual void Startup() {}
  // A new loop begins (restarting sequences put their tweens back to the start).
  virtual void OnNewLoop() {}
  // Renders one loop from `from` to `to` (seconds into the loop). `fresh` is set when `from` is the start of
  // a loop entered just now.
  virtual void RenderLoop(int loop, double from, double to, bool fresh, bool internalCallbacks) = 0;
  // Progress along one loop for a tweener: the ease of the loop's time, mirrored on the backward legs of a
  // yoyo.
  float Progress(int loop, double time) const;
};

// A tween of one value through a getter and a setter.
class TweenerCore : public TweenCore {
 protected:
  void RenderLoop(int loop, double from, double to, bool fresh, bool internalCallbacks) final;
  void Rewind() override;
  // Sets the value for the eased progress of loop `loop` (incremental loops add the change once per loop).
  virtual void Apply(float progress, int loop) = 0;
  double renderTime = 0;  // seconds into the loop being rendered
};

// Arithmetic for the tweened value types.
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Scale(Vector2 a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Scale(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class T>
class ValueTween final : public TweenerCore {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
      : getter(std::move(get)), setter(std::move(set)), endValue(end) {}
  std::function<T()> getter;
  std::function<void(T)> setter;
  T endValue;
  T startValue{};
  T change{};
  bool hasFrom = false;

 protected:
  void Startup() override {
    if (!hasFrom) startValue = getter();
    if (relative) endValue = Add(startValue, endValue);
    change = Sub(endValue, startValue);
  }
  void Apply(float progress, int loop) override {
    float k = progress;
    if (loopType == LoopType::Incremental) k += static_cast<float>(loop);
    setter(Add(startValue, Scale(change, k)));
  }
};

// The tween system: the active list, updated once a frame in the runtime's Tween phase.
class TweenSystem {
 public:
  static void Add(const std::shared_ptr<TweenCore>& tween);
  // Updates every playing top-level tween with the frame's scaled or real delta.
  static void Update(double scaledDelta, double unscaledDelta);
  static std::size_t ActiveCount();
  static int KillById(std::string_view id, bool complete);
  static int KillByTarget(const void* target, bool complete);
  static int RewindById(std::string_view id);
  static int CompleteById(std::string_view id);
  static int PauseById(std::string_view id);
  static int PlayById(std::string_view id);
  static bool IsTweening(std::string_view id);
  static bool IsTweeningTarget(const void* target);
  static int KillAll(bool complete);
};

std::size_t HashId(std::string_view id);

}  // namespace engine::detail
