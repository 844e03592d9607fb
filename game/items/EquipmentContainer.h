#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "items/EquipmentConfig.h"

namespace OrvaneTeam {

// The gear catalogue: every gear item's icons by its catalogue id (the ItemId / configId of owned items).
struct EquipmentContainer {
  static constexpr const char* kAssetKey = "EquipmentContainer";

  std::vector<EquipmentConfig> ListEquipmentConfigs;

  // The first entry with that id, else null.
  const EquipmentConfig* GetQuipmentConfigById(std::string_view id) const;

  // The catalogue data asset; none when it is missing or does not parse (logged by the parser).
  static std::optional<EquipmentContainer> ReadFromContent();
};
ENGINE_JSON(EquipmentContainer, ListEquipmentConfigs)

}  // namespace OrvaneTeam
