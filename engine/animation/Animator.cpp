/*
 * Steps each enabled animator through the states of its controller, sends the events of the
 * playing clip to components on the same object and follows transitions. Two registered systems,
 * one for fixed steps and one for frames, walk the list that OnEnable and OnDisable keep, and call
 * Advance with the delta that fits the update mode. Advance moves the state time, delivers the
 * events passed, then lets TryTransition look for a next state. States are entered through Enter,
 * whose counter tells Advance that an event handler has started another state. Play, CrossFade and
 * SetBool need a controller first; without one they only log.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Enabled animators, in the order they were enabled (the order they advance in).
std::vector<Animator*>& Animators() {
  static auto* animators = new std::vector<Animator*>;  // never destroyed: destructors at exit still leave it
  return *animators;
}
StaticResetHook resetHook{[] { Animators().clear(); }};

void AdvanceAll(bool fixed) {
  // Handlers run by Advance may enable, disable or destroy animators, which edits the shared list,
  // so the loop walks a copy. A Ref that no longer resolves is skipped, and an animator enabled
  // during this pass waits for the next one.
  std::vector<Ref<Animator>> list(Animators().begin(), Animators().end());
  for (auto& ref : list) {
    Animator* a = ref.get();
    if (a == nullptr) continue;
    // Each mode is served by just one of the two passes, so an animator is not advanced by both
    // clocks.
    switch (a->updateMode()) {
      case AnimatorUpdateMode::AnimatePhysics:
        if (fixed) a->Advance(Time::fixedDeltaTime());
        break;
      case AnimatorUpdateMode::Normal:
        if (!fixed) a->Advance(Time::deltaTime());
        break;
      case AnimatorUpdateMode::UnscaledTime:
        if (!fixed) a->Advance(Time::unscaledDeltaTime());
        break;
    }
  }
}

[[maybe_unused]] const int fixedSystem =
    Runtime::RegisterSystem(Runtime::Phase::FixedAnimation, [] { AdvanceAll(true); });
[[maybe_unused]] const int frameSystem = Runtime::RegisterSystem(Runtime::Phase::Animation, [] { AdvanceAll(false); });

std::string Where(const Animator& a) {
  const auto& c = a.runtimeAnimatorController();
  return " (controller " + (c ? c->name() : std::string("none")) + ", object " + a.gameObject().name() + ")";
}
}  // namespace

Animator::Animator() = default;
// Erasing an animator that is not in the list does nothing, so this is fine after OnDisable has
// already removed it.
Animator::~Animator() { std::erase(Animators(), this); }

void Animator::OnEnable() {
  // The search keeps the list free of duplicates; a second entry would advance the animator twice
  // per pass.
  if (std::find(Animators().begin(), Animators().end(), this) == Animators().end()) Animators().push_back(this);
}
void Animator::OnDisable() { std::erase(Animators(), this); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // state_ and clip_ point into the controller that was just let go, so they are cleared before
  // the early return. With a null controller the animator is left without a state and Advance does
  // nothing.
  bools_.clear();
  state_ = nullptr;
  clip_ = nullptr;
  if (!controller_) return;
  // bools_ runs parallel to the controller's parameters: element i holds the value of parameter i.
  // SetBool, GetBool and TryTransition index it on that basis.
  for (auto& p : controller_->parameters()) bools_.push_back(p.defaultBool ? 1 : 0);
  Enter(controller_->FindState(controller_->defaultState()), 0);
}

// NaN, infinity, zero and negative values all become 0, which freezes the state.
void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) && speed > 0 ? speed : 0.0f; }

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName) != nullptr;
}

void Animator::Play(std::string_view stateName) { CrossFade(stateName, 0); }

void Animator::CrossFade(std::string_view stateName, float fixedDuration) {
  if (!controller_) {
    Debug::LogWarning("Animator has no controller: cannot play " + std::string(stateName) + Where(*this));
    return;
  }
  const AnimatorState* state = controller_->FindState(stateName);
  if (state == nullptr) {
    Debug::LogWarning("Animator state " + std::string(stateName) + " could not be found" + Where(*this));
    return;
  }
  Enter(state, fixedDuration);
}

// Restarts the clock even when the state is the current one. The counter goes up on each call, so
// a restart of the same state can be noticed as well, which comparing state_ would miss. A
// non-null state needs controller_ set, because its clip is looked up there.
void Animator::Enter(const AnimatorState* state, float transition) {
  state_ = state;
  clip_ = state != nullptr && !state->clip.empty() ? controller_->FindClip(state->clip) : nullptr;
  stateTime_ = 0;
  transitionLeft_ = std::max(0.0f, transition);
  ++enterCount_;
}

void Animator::SetBool(std::string_view name, bool value) {
  const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
  if (p == nullptr) {
    Debug::LogWarning("Animator parameter " + std::string(name) + " does not exist" + Where(*this));
    return;
  }
  // FindParameter returns a pointer into parameters(), so subtracting the start of that array
  // gives the index: the third parameter gives 2.
  bools_[static_cast<std::size_t>(p - controller_->parameters().data())] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
  if (p == nullptr) {
    Debug::LogWarning("Animator parameter " + std::string(name) + " does not exist" + Where(*this));
    return false;
  }
  return bools_[static_cast<std::size_t>(p - controller_->parameters().data())] != 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  if (state_ == nullptr) return info;
  info.name = state_->name;
  info.time = stateTime_;
  info.length = clip_ != nullptr ? clip_->length() : 0;
  info.loop = clip_ != nullptr && clip_->isLooping();
  // 3 s into a 2 s clip gives 1.5. A state without a clip, or with a zero-length one, reads as 1,
  // that is, already at its end.
  info.normalizedTime = info.length > 0 ? stateTime_ / info.length : 1.0f;
  return info;
}

void Animator::Deliver(const AnimationEvent& event) {
  // Receivers are collected before the first call because a handler may add or remove components.
  // One that is gone when its turn comes is skipped.
  std::vector<Ref<Component>> receivers;
  for (auto& c : gameObject().components())
    if (c->IsAlive() && dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  for (auto& ref : receivers) {
    Component* c = ref.get();
    if (c == nullptr) continue;
    // Catching per receiver lets the remaining receivers still get the event and keeps the
    // exception out of the system's loop.
    try {
      dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(event);
    } catch (const std::exception& e) {
      Debug::LogError("Animation event " + event.functionName + "(" + event.stringParameter + "): " + e.what());
    } catch (...) {
      Debug::LogError("Animation event " + event.functionName + "(" + event.stringParameter + "): unknown exception");
    }
  }
}

bool Animator::TryTransition() {
  if (state_ == nullptr) return false;
  float length = clip_ != nullptr ? clip_->length() : 0;
  float normalized = length > 0 ? stateTime_ / length : 1.0f;
  // Transitions are tried in the order they are listed and the first that passes wins, so at most
  // one is taken per advance.
  for (auto& t : state_->transitions) {
    if (!t.hasExitTime && t.conditions.empty()) continue;
    // The small tolerance accepts a summed time that lands just short through rounding. With a 2 s
    // clip and exit time 0.5 this passes from 1 s on, and stays passed on later loops because the
    // time is not wrapped.
    if (t.hasExitTime && normalized + 1e-6f < t.exitTime) continue;
    // all_of is true for an empty list, so a transition with only an exit time gets through here.
    // A condition on an unknown parameter counts as not met.
    bool hold = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) {
      const AnimatorParameter* p = controller_->FindParameter(c.parameter);
      return p != nullptr && (bools_[static_cast<std::size_t>(p - controller_->parameters().data())] != 0) == c.value;
    });
    if (!hold) continue;
    Enter(controller_->FindState(t.to), t.duration);
    return true;
  }
  return false;
}

void Animator::Advance(float seconds) {
  // Written as !(seconds > 0) so that NaN is turned away along with zero and negative steps.
  if (!controller_ || state_ == nullptr || !isActiveAndEnabled() || !(seconds > 0)) return;
  // The cross-fade counts down in the seconds passed in, before any speed is applied, so it runs
  // out even while the state is frozen.
  transitionLeft_ = std::max(0.0f, transitionLeft_ - seconds);
  float rate = speed_ * std::max(0.0f, state_->speed);
  if (!(rate > 0)) return;  // frozen: no time, no events, no transitions
  const float from = stateTime_;
  // With speed 2, state speed 1.5 and a step of 0.02 s the rate is 3, so a time of 1.0 moves to
  // 1.06.
  const float to = from + seconds * rate;
  stateTime_ = to;
  const int entered = enterCount_;
  // A handler may destroy this animator, so self is tested before any member is read again.
  Ref<Animator> self(this);
  // Events in [from, to): consecutive advances tile the timeline, so none is lost or doubled.
  if (clip_ != nullptr && !clip_->events().empty()) {
    const AnimationClip* clip = clip_;
    const float length = clip->length();
    if (!clip->isLooping() || length <= 0) {
      for (const AnimationEvent& e : clip->events()) {
        // An event time beyond the clip is pulled back to its end: 1.4 in a 1 s clip fires when
        // 1.0 is passed.
        float at = std::clamp(e.time, 0.0f, length);
        if (at < from || at >= to) continue;
        // A zero-length or held clip: an event at its end fires once, when that time is passed.
        Deliver(e);
        // After a handler has destroyed, disabled or restarted the animator, the remaining events
        // belong to a stretch that is no longer playing. Returning also skips TryTransition, so a
        // state just entered is not tested in the same step.
        if (!self || enterCount_ != entered || !isActiveAndEnabled()) return;
      }
    } else {
      // From the loop before: an event at a loop's very end has the time the next loop starts at.
      auto firstLoop = std::max(0L, static_cast<long>(std::floor(from / length)) - 1);
      auto lastLoop = static_cast<long>(std::floor(to / length));
      for (long k = firstLoop; k <= lastLoop; ++k) {
        float base = static_cast<float>(k) * length;
        for (const AnimationEvent& e : clip->events()) {
          float at = base + std::clamp(e.time, 0.0f, length);
          if (at < from || at >= to) continue;
          Deliver(e);
          if (!self || enterCount_ != entered || !isActiveAndEnabled()) return;
        }
      }
    }
  }
  // Runs after the events, so parameters set by their handlers already count in this step.
  TryTransition();
}

}  // namespace engine
