/*
 * Wraps the Animator and the AnimEventHandler found on the same object. Awake must run first:
 * until then both references are empty, and the methods skip their work or return a default.
 * Listeners are kept in the handler's own list, which AddTrigger and RemoveTrigger edit directly.
 */
#include "combat/Animation/ActorAnimator.h"

#include <algorithm>

#include "combat/Actor/FixedWait.h"
#include "combat/Animation/AnimEventHandler.h"
#include "combat/Animation/IAnimEventTrigger.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

void ActorAnimator::Awake() {
  m_Animator = GetComponent<engine::Animator>();
  m_AnimEventHandler = GetComponent<Druvelle::AnimEventHandler>();
}

void ActorAnimator::PlayAnimation(const std::string& animName, float speed, std::function<void()> onPlayingAnim,
                                  float invokeAfter) {
  // A missing animator skips only the fade and the speed; the callback below is still scheduled.
  if (engine::Animator* animator = m_Animator.get()) {
    animator->CrossFade(animName, fixedTransitionDuration);
    animator->SetSpeed(speed);
  }
  if (!onPlayingAnim || !gameObject().activeInHierarchy()) return;
  // The delay is multiplied by speed, not divided: speed 2 with invokeAfter 0.3 waits 0.6 seconds.
  // The callback is moved into the routine, so it outlives this call.
  StartRoutine([](std::function<void()> callback, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    callback();
  }(std::move(onPlayingAnim), speed * invokeAfter));
}

// Gives the clip's own length, without regard to the speed set by PlayAnimation.
float ActorAnimator::GetAnimDurationLength(const std::string& animKey) const {
  if (const engine::Animator* animator = m_Animator.get())
    if (const auto& controller = animator->runtimeAnimatorController())
      for (const auto& clip : controller->animationClips())
        if (clip.name() == animKey) return clip.length();
  // The log names the parent when there is one, otherwise this object.
  const engine::Transform* parent = transform().parent();
  engine::Debug::LogError("animator missing clip with name " + animKey + " " +
                          (parent ? parent->gameObject().name() : gameObject().name()));
  return 0.0f;
}

void ActorAnimator::AddTrigger(Druvelle::IAnimEventTrigger* trigger) {
  Druvelle::AnimEventHandler* handler = m_AnimEventHandler.get();
  if (!handler || !trigger) return;
  auto& triggers = handler->EventTriggers();
  // Registered once: a second registration would deliver every event twice.
  if (std::any_of(triggers.begin(), triggers.end(), [&](const auto& t) { return t.get() == trigger; })) return;
  triggers.emplace_back(trigger);
}

void ActorAnimator::RemoveTrigger(Druvelle::IAnimEventTrigger* trigger) {
  Druvelle::AnimEventHandler* handler = m_AnimEventHandler.get();
  if (!handler) return;
  auto& triggers = handler->EventTriggers();
  auto it = std::find_if(triggers.begin(), triggers.end(), [&](const auto& t) { return t.get() == trigger; });
  // Erasing moves later listeners down one place, which the handler's backward walk allows for
  // when a listener removes itself during an event.
  if (it != triggers.end()) triggers.erase(it);
}

void ActorAnimator::SetBool(const std::string& name, bool value) {
  if (engine::Animator* animator = m_Animator.get()) animator->SetBool(name, value);
}

bool ActorAnimator::GetBool(const std::string& name) const {
  const engine::Animator* animator = m_Animator.get();
  return animator && animator->GetBool(name);
}

}  // namespace OrvaneTeam
