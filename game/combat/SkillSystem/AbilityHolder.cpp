#include "combat/SkillSystem/AbilityHolder.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

void AbilityHolder::ActivateOnDeathAbility(ActorController& user) {
  if (!onDeathAbility) return;
  AbilityContext context;
  context.user = &user;
  onDeathAbility->Activate(context);
}

}  // namespace OrvaneTeam
