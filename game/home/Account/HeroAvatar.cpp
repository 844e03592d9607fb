/*
 * Resolves avatar ids to heroes, and heroes to their small icons through the catalogue data.
 */
#include "home/Account/HeroAvatar.h"

#include "engine/content/ContentStore.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace OrvaneTeam {

bool HeroAvatar::TryParse(std::string_view avatarId, CharacterName& name) {
  CharacterName parsed = CharacterName::None;
  if (avatarId.empty() || !engine::TryParseEnum(std::string(avatarId), parsed, false) || parsed == CharacterName::None)
    return false;
  // Written only after every check has passed, so on failure the caller's value stays as it was.
  name = parsed;
  return true;
}

std::optional<engine::Sprite> HeroAvatar::SmallIcon(CharacterName name) {
  ObjectData data;
  if (!HeroSlotExt::TryGetCharacterData(name, data)) return std::nullopt;
  return engine::ContentStore::ReadSprite(data.characterIcon.iconSmall);
}

}  // namespace OrvaneTeam
