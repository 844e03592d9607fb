#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/Json.h"

namespace OrvaneTeam {

// How many copies of the same hero a star-up step takes; an amount of 0 asks for none.
struct StarUpCopyMaterial {
  int32_t starLevel = 0;
  int32_t amount = 0;
};
ENGINE_JSON(StarUpCopyMaterial, starLevel, amount)

// How many other heroes of `starLevel` stars a step takes.
struct StarUpRandomMaterial {
  int32_t starLevel = 0;
  int32_t amount = 0;
};
ENGINE_JSON(StarUpRandomMaterial, starLevel, amount)

struct StarUp {
  int32_t starLevelCurrent = 0;
  StarUpCopyMaterial starUpCopyMaterial;
  StarUpRandomMaterial starUpRandomMaterial;
};
ENGINE_JSON(StarUp, starLevelCurrent, starUpCopyMaterial, starUpRandomMaterial)

// The star-up recipes by the hero's current star count.
struct StarUpData {
  static constexpr const char* kAssetKey = "StarUpData";

  std::vector<StarUp> starUpFormulars;

  const StarUp* GetFormularFromLevel(int32_t level) const;
  static std::optional<StarUpData> ReadFromContent();
};
ENGINE_JSON(StarUpData, starUpFormulars)

}  // namespace OrvaneTeam
