#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"
#include "journey/Catalogue/CharacterRarities.h"

namespace OrvaneTeam {

// A hero's icons; `chamName` is the catalogue's lookup key. Icons are sprite keys of the content store.
struct CharIconType {
  CharacterName chamName = CharacterName::None;
  std::string iconType;
  std::string iconSmall;
  int32_t starRating = 0;
};
ENGINE_JSON(CharIconType, chamName, iconType, iconSmall, starRating)

struct CardSkillClassInfo {
  ChampClass skillClass = ChampClass::None;
  std::string classIcon;
};
ENGINE_JSON(CardSkillClassInfo, skillClass, classIcon)

// A grid footprint.
struct ObjectSize {
  int32_t x = 1;
  int32_t y = 1;
};
ENGINE_JSON(ObjectSize, x, y)

// One hero of the catalogue; `Prefab` is the model's template key.
struct ObjectData {
  std::string Name;
  int32_t ID = 0;
  std::string configID;
  ObjectSize Size;
  std::string Prefab;
  CharIconType characterIcon;
  CardSkillClassInfo cardSkillClassInfo;
  CharacterRarities rarity = CharacterRarities::Normal;
};
ENGINE_JSON(ObjectData, Name, ID, configID, Size, Prefab, characterIcon, cardSkillClassInfo, rarity)

// The hero catalogue, read-only at run time.
struct ObjectsDatabaseOs {
  static constexpr const char* kAssetKey = "ObjectsDatabaseOs";

  std::vector<ObjectData> objectsData;

  // The first entry whose icon record names that hero, else null.
  const ObjectData* GetCharacterByName(CharacterName name) const;

  static std::optional<ObjectsDatabaseOs> ReadFromContent();
};
ENGINE_JSON(ObjectsDatabaseOs, objectsData)

}  // namespace OrvaneTeam
