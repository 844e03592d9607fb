/*
 * Reads the star-down table from content and finds a recipe by matching starLevel, so the row
 * order need not follow the levels.
 */
#include "journey/Catalogue/StarDownData.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const StarDown* StarDownData::GetFormularFromLevel(int32_t key) const {
  return CatalogueAsset::FirstRow(starDownFormulars, key, [](const StarDown& row) { return row.starLevel; });
}

std::optional<StarDownData> StarDownData::ReadFromContent() { return CatalogueAsset::Read<StarDownData>(kAssetKey); }

}  // namespace OrvaneTeam
