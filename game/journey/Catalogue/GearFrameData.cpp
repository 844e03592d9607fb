/*
 * Looks up a gear card frame by item rarity, giving null without a match; changing frameDatas can
 * invalidate the returned pointer.
 */
#include "journey/Catalogue/GearFrameData.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const GearFrame* GearFrameData::GetFrameByRarity(ItemRarities key) const {
  return CatalogueAsset::FirstRow(frameDatas, key, [](const GearFrame& row) { return row.rarity; });
}

std::optional<GearFrameData> GearFrameData::ReadFromContent() { return CatalogueAsset::Read<GearFrameData>(kAssetKey); }

}  // namespace OrvaneTeam
