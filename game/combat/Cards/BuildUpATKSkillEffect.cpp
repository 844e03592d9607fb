#include "combat/Cards/BuildUpATKSkillEffect.h"

#include <algorithm>
#include <memory>

#include "combat/Actor/ActorController.h"
#include "combat/Cards/CardSkillBase.h"
#include "combat/StateMachine/AttackState.h"

namespace OrvaneTeam {

void BuildUpATKSkillEffect::ApplyEffect(ActorController* actor) const {
  auto* attack = actor ? dynamic_cast<AttackState*>(actor->AttackState()) : nullptr;
  if (!attack) return;
  // The base is the game copy as it stands; the bonus lives in the final copy only, so the run's copy never
  // takes up a fight's build-up or whatever else the final copy held when the card was picked.
  auto bonus = std::make_shared<int32_t>(0);
  engine::Ref<ActorController> hero(actor);
  const int32_t step = percentDamage1Hit;
  const int32_t cap = maxPercentDamage;
  attack->OnAttackStateTrigger += [hero, bonus, step, cap] {
    ActorController* self = hero.get();
    if (!self) return;
    if (*bonus < cap) *bonus = std::min(*bonus + step, cap);
    self->FinalStats().attack = CardSkillBase::RoundHalfEven(
        (1.0f + static_cast<float>(*bonus) / 100.0f) * static_cast<float>(self->GameStats().attack));
    self->InvokeAtkDefChange();
  };
  actor->OnRoundEnd += [hero, bonus] {
    ActorController* self = hero.get();
    if (!self) return;
    *bonus = 0;
    self->FinalStats().attack = self->GameStats().attack;
    self->InvokeAtkDefChange();
  };
}

}  // namespace OrvaneTeam
