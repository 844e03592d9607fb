#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "journey/Catalogue/CharacterRarities.h"

namespace OrvaneTeam {

// A hero card frame; `frame` is a sprite key of the content store.
struct FrameData {
  CharacterRarities rarity = CharacterRarities::Normal;
  std::string frame;
};
ENGINE_JSON(FrameData, rarity, frame)

struct CharFrameData {
  static constexpr const char* kAssetKey = "CharFrameData";

  std::vector<FrameData> frameDatas;

  const FrameData* GetFrameByRarity(CharacterRarities rarity) const;
  static std::optional<CharFrameData> ReadFromContent();
};
ENGINE_JSON(CharFrameData, frameDatas)

}  // namespace OrvaneTeam
