#pragma once
#include <optional>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// A hero's model on the idle home map; `prefab` is a template key.
struct IdleChar {
  std::string prefab;
  CharacterName name = CharacterName::None;
};
ENGINE_JSON(IdleChar, prefab, name)

struct IdleCharData {
  static constexpr const char* kAssetKey = "IdleCharData";

  std::vector<IdleChar> charDatas;

  // The template key of the first row of that hero; empty (no template) when none.
  std::string GetCharByName(CharacterName name) const;
  static std::optional<IdleCharData> ReadFromContent();
};
ENGINE_JSON(IdleCharData, charDatas)

}  // namespace OrvaneTeam
