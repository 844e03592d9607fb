/*
 * Gives each target the return slow and a shield worth a share of its max HP, then gives the
 * caster the return slow too. The shield is added straight to the final stats, and an undo left
 * with the HeroSkillTrigger takes it back after `effectDuration`; without that trigger nothing is
 * applied.
 */
#include "combat/SkillSystem/SkillActive/BubbleShield.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include <algorithm>

#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void BubbleShield::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const {
  ActorController* caster = cast.caster();
  HeroSkillTrigger* trigger = Trigger(cast);
  if (!caster || !trigger) return;
  for (ActorController* target : targetActors) {
    target->ActivateReturnSlowAbility(effectDuration);
    Stats& stats = target->FinalStats();
    const int buff = HeroSkill::Up((hpBuff * static_cast<float>(stats.maxHp)));
    stats.Shield += buff;
    if (target->OnShieldChange) target->OnShieldChange();
    // Only this bubble goes when its time ends (what of it is left), not the shields gained beside it.
    trigger->LiftLater("bubble:" + std::to_string(target->GetInstanceID()) + ":" + std::to_string(cast.impacts()),
                       target, effectDuration, [ref = engine::Ref<ActorController>(target), buff] {
                         ActorController* t = ref.get();
                         if (!t) return;
                         // For a bubble of 60, a remaining shield of 25 drops to 0 and one of 100
                         // drops to 40.
                         t->FinalStats().Shield -= std::min(buff, std::max(0, t->FinalStats().Shield));
                         if (t->OnShieldChange) t->OnShieldChange();
                       });
  }
  // Outside the loop, so it also runs when there are no targets.
  caster->ActivateReturnSlowAbility(effectDuration);
}

}  // namespace OrvaneTeam
