#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "items/ItemEnums.h"

namespace OrvaneTeam {

// A gear card frame; `frame` is a sprite key of the content store.
struct GearFrame {
  ItemRarities rarity = ItemRarities::None;
  std::string frame;
};
ENGINE_JSON(GearFrame, rarity, frame)

struct GearFrameData {
  static constexpr const char* kAssetKey = "GearFrameData";

  std::vector<GearFrame> frameDatas;

  const GearFrame* GetFrameByRarity(ItemRarities rarity) const;
  static std::optional<GearFrameData> ReadFromContent();
};
ENGINE_JSON(GearFrameData, frameDatas)

}  // namespace OrvaneTeam
