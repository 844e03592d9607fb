/*
 * Hands one shared effect to the living heroes of the card's group that have a ContainSkillPlayer,
 * then sends the card's description as a story line with no reward entries.
 */
#include "combat/Cards/CardRageShield.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ContainSkillPlayer.h"
#include "combat/Cards/CardAssets.h"
#include "combat/Cards/CardStory.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void CardRageShield::SetSkillEffectKey(const std::string& key) {
  // The key is kept beside the loaded effect so that SkillEffectKey can return it; an empty key
  // drops the effect.
  _effectKey = key;
  skillEffect = key.empty() ? nullptr : CardAssets::Effect(key);
}

void CardRageShield::ApplySkillEffectToTargets(const std::vector<ActorController*>& squad) {
  ForEachLivingInGroup(squad, [this](ActorController& hero) {
    if (auto* effects = hero.gameObject().GetComponent<ContainSkillPlayer>()) effects->AddSkill(skillEffect);
  });
  CardStory::RewardInformNoApply({}, "You received from skill card " + name + ": " + notifDes);
}

}  // namespace OrvaneTeam
