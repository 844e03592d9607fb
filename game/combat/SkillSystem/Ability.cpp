#include "combat/SkillSystem/Ability.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void Ability::Activate(const AbilityContext& context) {
  ActorController* user = context.user.get();
  if (!user || !user->gameObject().activeInHierarchy()) return;
  ++_activations;
  Cast(context);
}

}  // namespace OrvaneTeam
