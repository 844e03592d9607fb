/*
 * Subscribes to the hero's rage skill event, so attaching grants nothing by itself and each later
 * use adds to the final copy's shield.
 */
#include "combat/Cards/RageShieldSkillEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Rage.h"
#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

void RageShieldSkillEffect::ApplyEffect(ActorController* actor) const {
  Rage* rage = actor ? actor->GetRage() : nullptr;
  if (!rage) return;
  engine::Ref<ActorController> hero(actor);
  // Copied so that the handler does not depend on this effect object staying alive.
  const int32_t percent = percentBuff;
  rage->OnRageSkillUsed += [hero, percent] {
    ActorController* self = hero.get();
    if (!self) return;
    self->FinalStats().Shield +=
        CardSkillBase::RoundHalfEven(static_cast<float>(self->GameStats().maxHp * percent) / 100.0f);
    if (self->OnShieldChange) self->OnShieldChange();
  };
}

}  // namespace OrvaneTeam
