#include "combat/SkillSystem/Ability.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

std::uint64_t AbilityIdentity::Next() {
  static std::uint64_t next = 0;
  return ++next;
}

void Ability::Activate(const AbilityContext& abilityContext) const {
  ActorController* user = abilityContext.userActorController.get();
  if (!user) return;
  AbilityRuntime& cast = AbilityRuntimes::For(*user, *this);
  cast._context = abilityContext;
  // A cast given no target keeps the caster's current one: clearing it would leave a current_target skill and
  // the caster's own attack without a target until its next search.
  if (engine::Transform* target = abilityContext.targetTransform.get())
    user->Target = target->gameObject().GetComponent<ActorController>();
  if (engine::Behaviour* host = cast.Host()) host->StopRoutine(cast._castRoutine);
  cast._castRoutine = {};
  if (!user->gameObject().activeInHierarchy()) return;
  ++cast._casts;
  if (engine::Behaviour* host = cast.Host()) cast._castRoutine = host->StartRoutine(cast.DoAbilityContext());
}

void Ability::StopAbility(ActorController& caster) const {
  if (AbilityRuntime* cast = AbilityRuntimes::Find(caster, *this)) cast->Stop();
}

void Ability::OnAnimTimeTrigger(AbilityRuntime& /*cast*/, const std::vector<ActorController*>& /*targetActors*/) const {}

}  // namespace OrvaneTeam
