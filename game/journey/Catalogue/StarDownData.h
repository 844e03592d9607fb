#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/json/Json.h"

namespace OrvaneTeam {

// The copies of the hero (of `starLevel` stars) that lowering it gives back.
struct StarDownCopyMaterial {
  int32_t starLevel = 0;
  int32_t amount = 1;
};
ENGINE_JSON(StarDownCopyMaterial, starLevel, amount)

// The universal hero fragments that lowering a hero gives back.
struct StarDownUniversalMaterial {
  int32_t starLevel = 0;
  int32_t amount = 0;
};
ENGINE_JSON(StarDownUniversalMaterial, starLevel, amount)

struct StarDown {
  int32_t starLevel = 0;
  StarDownCopyMaterial starDownCopyMaterial;
  StarDownUniversalMaterial starDownUniversalMaterial;
};
ENGINE_JSON(StarDown, starLevel, starDownCopyMaterial, starDownUniversalMaterial)

// The star-down recipes by the hero's current star count.
struct StarDownData {
  static constexpr const char* kAssetKey = "StarDownData";

  std::vector<StarDown> starDownFormulars;

  const StarDown* GetFormularFromLevel(int32_t level) const;
  static std::optional<StarDownData> ReadFromContent();
};
ENGINE_JSON(StarDownData, starDownFormulars)

}  // namespace OrvaneTeam
