#pragma once
#include <string>

#include "combat/Animation/IAnimEventTrigger.h"
#include "combat/StateMachine/State.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// What the active-skill and rage-skill states share: the cast, either at once or on the clip's "RageSkill"
// event, and the running time (the "celebrate2" clip's length) after which the actor attacks again or looks
// for an enemy. An actor whose controller lacks that clip runs the state for durationWithoutClip instead, so
// the state always ends.
class TimedSkillState : public State, public Druvelle::IAnimEventTrigger {
 public:
  static constexpr const char* eventKeyActivePlaceHold = "ActivePlaceHold";
  static constexpr const char* eventKey = "RageSkill";
  std::string clipAnim = "celebrate2";
  std::string animationName = "RageSkill";
  bool hasActionAnimEvent = false;
  engine::Ref<engine::GameObject> weaponPlaceHold;
  float durationWithoutClip = 1.0f;

  void LogicUpdate() override;
  void OnAnimEvent(const std::string& evtName) override;
  float animDuration() const { return _animDuration; }

 protected:
  // The cast itself: the active skill or the rage skill.
  virtual void Activate() = 0;
  float ReadDuration() const;
  void Listen(bool on);
  void PlayAction();
  void ShowWeapon(bool visible);

  float _animDuration = 0.0f;
};

}  // namespace OrvaneTeam
