/*
 * Turns a card's rarity, target and bound hero into sprite names and reads those sprites from the
 * content store. The names are built from the strings below, so they have to match the stored
 * content exactly.
 */
#include "journey/SkillChoice/SkillCard.h"

#include "engine/content/ContentStore.h"
#include "engine/json/EnumNames.h"

namespace OrvaneTeam {
namespace {
// Values outside the enum fall back to "Common", so a name is always produced.
const char* RarityName(SkillCard::Rarity rarity) {
  switch (rarity) {
    case SkillCard::Rarity::Epic: return "Epic";
    case SkillCard::Rarity::Legendary: return "Legendary";
    default: return "Common";
  }
}
const char* TargetName(SkillCard::Target target) {
  switch (target) {
    case SkillCard::Target::RangedHeroes: return "RangedHeroes";
    case SkillCard::Target::MeeleeHeroes: return "MeeleeHeroes";
    case SkillCard::Target::AllHeroes: return "AllHeroes";
    default: return "None";
  }
}
}  // namespace

std::optional<engine::Sprite> SkillCard::GetSkillBg() const {
  return engine::ContentStore::ReadSprite(std::string("CardBg_") + RarityName(cardSkillType));
}

std::optional<engine::Sprite> SkillCard::GetIconSkill() const {
  return engine::ContentStore::ReadSprite(std::string("CardFrame_") + RarityName(cardSkillType));
}

std::optional<engine::Sprite> SkillCard::GetIconType() const {
  if (targetType == Target::None) {
    // A card without a target shows its hero, so until it is bound there is no icon to look up.
    if (characterName == CharacterName::None) return std::nullopt;
    return engine::ContentStore::ReadSprite("Avatar_" + engine::EnumToString(characterName));
  }
  return engine::ContentStore::ReadSprite(std::string("CardTarget_") + TargetName(targetType));
}

}  // namespace OrvaneTeam
