/*
 * Parses the gear catalogue asset into a container and finds entries in it by a linear search.
 */
#include "items/EquipmentContainer.h"

#include "engine/content/ContentStore.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

// The pointer refers into ListEquipmentConfigs, so it holds only while that vector is neither
// changed nor destroyed.
const EquipmentConfig* EquipmentContainer::GetQuipmentConfigById(std::string_view id) const {
  for (const EquipmentConfig& config : ListEquipmentConfigs)
    if (config.EquipmentData.Id == id) return &config;
  return nullptr;
}

std::optional<EquipmentContainer> EquipmentContainer::ReadFromContent() {
  const auto text = engine::ContentStore::ReadAssetText(kAssetKey);
  if (!text) return std::nullopt;
  EquipmentContainer container;
  JsonParser parser;
  if (!parser.TryParse(*text, container)) return std::nullopt;
  return container;
}

}  // namespace OrvaneTeam
