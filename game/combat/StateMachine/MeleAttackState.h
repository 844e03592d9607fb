#pragma once
#include <string>

#include "combat/Animation/IAnimEventTrigger.h"
#include "combat/StateMachine/AttackState.h"

namespace OrvaneTeam {

// Melee: the swing's "meleAttack" animation event deals the actor's attack (plus any card bonus) to Target.
class MeleAttackState : public AttackState, public Druvelle::IAnimEventTrigger {
 public:
  static constexpr const char* eventKey = "meleAttack";
  std::string _animName = "meleAttack";
  std::string clipName = "attack1";
  int bonusDamageSkill = 0;

  void AddListenerTriggerEvent() override;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;
  void GetAnimationLength() override;
  void OnAnimEvent(const std::string& evtName) override;

  void AddBonusDamageSkill(int ragePerHit) { bonusDamageSkill += ragePerHit; }
  void RemoveBonusDamageSkill(int ragePerHit) { bonusDamageSkill -= ragePerHit; }
};

}  // namespace OrvaneTeam
