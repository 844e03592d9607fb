/*
 * Hands the card's ability to the living squad members whose characterName matches, through their
 * AbilityHolder; heroes without that component are passed over.
 */
#include "combat/Cards/CardActiveSkill.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

void CardActiveSkill::SetActiveAbilityKey(const std::string& key) {
  // The key is kept beside the loaded ability so that writing the card to JSON gives the same text
  // back.
  _abilityKey = key;
  activeAbility = key.empty() ? nullptr : AbilityAssets::Get(key);
}

void CardActiveSkill::ApplySkillEffect(const std::vector<ActorController*>& squad) {
  if (characterName == CharacterName::None) return;
  for (ActorController* hero : squad) {
    if (!IsLiving(hero) || hero->characterName != characterName) continue;
    if (auto* holder = hero->gameObject().GetComponent<AbilityHolder>()) holder->AddActiveAbility(activeAbility);
  }
}

}  // namespace OrvaneTeam
