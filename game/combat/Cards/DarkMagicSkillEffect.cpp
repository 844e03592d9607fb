#include "combat/Cards/DarkMagicSkillEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Cards/CardSkillBase.h"
#include "combat/Cards/MaxHpLoss.h"

namespace OrvaneTeam {

void DarkMagicSkillEffect::ApplyEffect(ActorController* actor) const {
  if (!actor) return;
  // Cards are picked between fights and every wave start rebuilds the final copy from the game copy, so the
  // rise goes into the game copy (mirrored at once) to reach the fights.
  Stats& game = actor->GameStats();
  game.spellDamage = CardSkillBase::RoundHalfEven((1.0f + static_cast<float>(percentSpellDame) / 100.0f) *
                                                  static_cast<float>(game.spellDamage));
  actor->FinalStats().spellDamage = game.spellDamage;
  Rage* rage = actor->GetRage();
  if (!rage) return;
  engine::Ref<ActorController> hero(actor);
  const float keep = 1.0f - static_cast<float>(percentMaxHPLose) / 100.0f;
  rage->OnRageSkillUsed += [hero, keep] {
    ActorController* self = hero.get();
    if (!self) return;
    Stats& final = self->FinalStats();
    LowerMaxHp(final, CardSkillBase::RoundHalfEven(keep * static_cast<float>(final.maxHp)));
    if (Health* health = self->GetHealth()) health->InvokeHpChange();
  };
}

}  // namespace OrvaneTeam
