#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace Druvelle {
class AnimEventHandler;
class IAnimEventTrigger;
}  // namespace Druvelle

namespace OrvaneTeam {

// The game's wrapper of a model's animator: play a state by name, ask a clip's length, set bools and listen to
// the model's animation events.
class ActorAnimator : public engine::Behaviour {
 public:
  float fixedTransitionDuration = 0.1f;

  void Awake() override;

  // Cross-fades to `animName` and sets the playback speed; with the object active, calls onPlayingAnim (when
  // given) after speed x invokeAfter seconds of game time.
  void PlayAnimation(const std::string& animName, float speed, std::function<void()> onPlayingAnim = nullptr,
                     float invokeAfter = 0.0f);
  // The length of the controller's first clip named exactly animKey; 0 (logged) when there is none.
  float GetAnimDurationLength(const std::string& animKey) const;
  void AddTrigger(Druvelle::IAnimEventTrigger* trigger);
  void RemoveTrigger(Druvelle::IAnimEventTrigger* trigger);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;

  engine::Animator* animator() const { return m_Animator.get(); }
  Druvelle::AnimEventHandler* eventHandler() const { return m_AnimEventHandler.get(); }

 private:
  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<Druvelle::AnimEventHandler> m_AnimEventHandler;
};

}  // namespace OrvaneTeam
