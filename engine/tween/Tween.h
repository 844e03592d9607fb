#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace detail {
// The chained settings and controls shared by Tween and Sequence; each returns the handle it was called on.
// On an empty handle, or a tween that was killed, they do nothing.
template <class Self>
class TweenApi {
 public:
  // The curve (default OutQuad for tweens, Linear for sequences).
  Self& SetEase(Ease e) { if (auto* c = core()) c->ease = e; return self(); }
  // Seconds before the first loop starts; start values are read when it ends.
  Self& SetDelay(float seconds) { if (auto* c = core()) c->delay = seconds; return self(); }
  // Number of loops (-1: infinite) and how they repeat.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    if (auto* c = core()) { c->loops = loops == 0 ? 1 : loops; c->loopType = type; }
    return self();
  }
  // True: real (unscaled) time, so it also runs while the game is paused; false: game time (default).
  Self& SetUpdate(bool ignoreTimeScale) { if (auto* c = core()) c->unscaled = ignoreTimeScale; return self(); }
  // A string id to kill, rewind or complete the tween by (Tween::KillById ...).
  Self& SetId(std::string id) {
    if (auto* c = core()) { c->idHash = HashId(id); c->id = std::move(id); c->hasId = true; }
    return self();
  }
  // The object the tween animates: Tween::KillAll(target) finds it by this, and it stops (silently, raising
  // only OnKill) once the object is destroyed. Shortcuts set it to the component they animate.
  Self& SetTarget(const Object& target) {
    if (auto* c = core()) { c->targetKey = &target; c->targetLife = target.lifeToken(); }
    return self();
  }
  // False keeps a completed tween alive (for Restart/Rewind) until it is killed.
  Self& SetAutoKill(bool autoKill) { if (auto* c = core()) c->autoKill = autoKill; return self(); }
  // The end value is taken as an offset from the start value.
  Self& SetRelative(bool relative = true) { if (auto* c = core()) c->relative = relative; return self(); }

  Self& OnStart(std::function<void()> f) { if (auto* c = core()) c->onStart = std::move(f); return self(); }
  Self& OnUpdate(std::function<void()> f) { if (auto* c = core()) c->onUpdate = std::move(f); return self(); }
  Self& OnStepComplete(std::function<void()> f) { if (auto* c = core()) c->onStepComplete = std::move(f); return self(); }
  Self& OnComplete(std::function<void()> f) { if (auto* c = core()) c->onComplete = std::move(f); return self(); }
  Self& OnKill(std::function<void()> f) { if (auto* c = core()) c->onKill = std::move(f); return self(); }

  void Play() { if (auto* c = live()) c->playing = true; }
  void Pause() { if (auto* c = live()) c->playing = false; }
  // Back to the start values and paused.
  void Rewind() { if (auto* c = live()) { c->Rewind(); c->playing = false; } }
  // Back to the start and playing again (the delay too).
  void Restart() { if (auto* c = live()) { c->Rewind(); c->playing = true; } }
  // Jumps to the end values and raises OnComplete (killing the tween when it auto-kills). No effect with
  // infinite loops. A sequence's own callbacks fire only when `withCallbacks`.
  void Complete(bool withCallbacks = false) { if (auto* c = live()) c->DoComplete(withCallbacks); }
  // Stops the tween where it is (or, with `complete`, at its end, raising OnComplete); raises OnKill.
  void Kill(bool complete = false) {
    if (auto* c = live()) {
      if (complete) c->DoComplete(false);
      c->DoKill();
    }
  }

  // True until the tween is killed (or has completed and auto-killed).
  bool IsActive() const { auto* c = core(); return c != nullptr && !c->killed; }
  bool IsPlaying() const { auto* c = core(); return c != nullptr && !c->killed && c->playing && !c->complete; }
  bool IsComplete() const { auto* c = core(); return c != nullptr && c->complete; }
  // Length of one loop, or of all loops (the delay excluded; infinite loops give -1).
  float Duration(bool includeLoops = true) const {
    auto* c = core();
    if (c == nullptr) return 0;
    if (!includeLoops) return static_cast<float>(c->duration);
    return c->infinite() ? -1.0f : static_cast<float>(c->duration * c->loops);
  }
  // Time played, within the current loop or over all loops (the delay excluded).
  float Elapsed(bool includeLoops = true) const {
    auto* c = core();
    if (c == nullptr) return 0;
    return static_cast<float>(includeLoops ? c->position : c->loopTime);
  }
  int CompletedLoops() const {
    auto* c = core();
    if (c == nullptr) return 0;
    return c->complete ? c->loops : c->loopIndex;
  }
  const std::string& id() const {
    static const std::string none;
    auto* c = core();
    return c != nullptr ? c->id : none;
  }
  explicit operator bool() const { return core() != nullptr; }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
  TweenCore* core() const { return static_cast<const Self&>(*this).core_.get(); }
  TweenCore* live() const { auto* c = core(); return c != nullptr && !c->killed ? c : nullptr; }
};
}  // namespace detail

// A handle to a running tween. Tweens start playing on the next Tween phase of the frame loop once created,
// read their start values when their delay has passed, and kill themselves when complete (unless
// SetAutoKill(false)). Handles are cheap to copy; a handle to a finished tween stays valid and inert.
class Tween : public detail::TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Tweens a value from what `getter` returns when it starts to `endValue` over `duration` seconds.
  // T: float, Vector2, Vector3 or Color.
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), endValue);
    core->duration = duration;
    return Start(std::move(core));
  }
  // Tweens from an explicit start value (the getter is not read).
  template <class T>
  static Tween FromTo(std::function<void(T)> setter, T startValue, T endValue, float duration) {
    auto core = std::make_shared<detail::ValueTween<T>>(nullptr, std::move(setter), endValue);
    core->startValue = startValue;
    core->hasFrom = true;
    core->duration = duration;
    return Start(std::move(core));
  }
  // Adds a tween built by a shortcut to the system and returns its handle.
  static Tween Start(std::shared_ptr<detail::TweenCore> core);

  // By id (string ids) or by target; each returns how many top-level tweens and sequences it acted on.
  static int KillById(std::string_view id, bool complete = false);
  static int KillAll(const Object& target, bool complete = false);
  static int RewindById(std::string_view id);
  static int CompleteById(std::string_view id);
  static int PauseById(std::string_view id);
  static int PlayById(std::string_view id);
  static bool IsTweening(std::string_view id);
  static bool IsTweening(const Object& target);
  // Every tween and sequence.
  static int KillEverything(bool complete = false);
  // Top-level tweens and sequences in the system (nested ones excluded).
  static int ActiveCount();

  const std::shared_ptr<detail::TweenCore>& shared() const { return core_; }

 private:
  friend class detail::TweenApi<Tween>;
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
