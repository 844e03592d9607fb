#include "combat/StateMachine/RageSkillState/FlurryOfAttackRageSkillState.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void FlurryOfAttackRageSkillState::Enter() {
  RageSkillState::Enter();
  if (engine::GameObject* effect = ps.get()) effect->SetActive(true);
  // The base entry already spent the rage when the cast does not wait for the clip's event.
  if (hasActionAnimEvent) Activate();
}

void FlurryOfAttackRageSkillState::Exit() {
  RageSkillState::Exit();
  if (engine::GameObject* effect = ps.get()) effect->SetActive(false);
}

void FlurryOfAttackRageSkillState::OnAnimEvent(const std::string& evtName) {
  if (evtName == eventKey) TriggerAttack();
}

void FlurryOfAttackRageSkillState::TriggerAttack() {
  ActorController* owner = Player();
  ActorController* target = owner ? owner->Target.get() : nullptr;
  if (!target || target->FinalStats().health <= 0) return;
  target->TakeDamage(owner->FinalStats().attack, DamageTypes::PHYSICAL, owner, false, false);
}

}  // namespace OrvaneTeam
