/*
 * Reads the star-up table from content and finds a recipe by matching starLevelCurrent, the star
 * count before the step is taken.
 */
#include "journey/Catalogue/StarUpData.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const StarUp* StarUpData::GetFormularFromLevel(int32_t key) const {
  return CatalogueAsset::FirstRow(starUpFormulars, key, [](const StarUp& row) { return row.starLevelCurrent; });
}

std::optional<StarUpData> StarUpData::ReadFromContent() { return CatalogueAsset::Read<StarUpData>(kAssetKey); }

}  // namespace OrvaneTeam
