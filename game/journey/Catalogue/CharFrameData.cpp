/*
 * Looks up a hero card frame by rarity; the returned pointer refers into frameDatas and is null
 * when no row matches.
 */
#include "journey/Catalogue/CharFrameData.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const FrameData* CharFrameData::GetFrameByRarity(CharacterRarities key) const {
  return CatalogueAsset::FirstRow(frameDatas, key, [](const FrameData& row) { return row.rarity; });
}

std::optional<CharFrameData> CharFrameData::ReadFromContent() { return CatalogueAsset::Read<CharFrameData>(kAssetKey); }

}  // namespace OrvaneTeam
