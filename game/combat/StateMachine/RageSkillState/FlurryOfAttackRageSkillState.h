#pragma once
#include "combat/StateMachine/RageSkillState/RageSkillState.h"

namespace OrvaneTeam {

// A rage skill of repeated blows: each "RageSkill" event of the clip deals the actor's attack to its target.
// The rage is spent once per use, when the state is entered.
class FlurryOfAttackRageSkillState : public RageSkillState {
 public:
  engine::Ref<engine::GameObject> ps;

  void Initialize() override {}
  void Enter() override;
  void Exit() override;
  void OnAnimEvent(const std::string& evtName) override;
  void TriggerAttack();
};

}  // namespace OrvaneTeam
