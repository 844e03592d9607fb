/*
 * Turns the whole percent into a fraction, 25 into 0.25, and skips an actor that is null or has no
 * rage.
 */
#include "combat/Cards/FreshStartSkillEffect.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Rage.h"

namespace OrvaneTeam {

void FreshStartSkillEffect::ApplyEffect(ActorController* actor) const {
  if (Rage* rage = actor ? actor->GetRage() : nullptr) rage->IncreaseRage(static_cast<float>(percentBuff) / 100.0f);
}

}  // namespace OrvaneTeam
