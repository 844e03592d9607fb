/*
 * Looks up the icon row for a gear stat; callers must check for null and keep the catalogue alive
 * while using the row.
 */
#include "journey/Catalogue/ItemMainStatIcon.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const ItemStatIcon* ItemMainStatIcon::GetIconByStatType(ItemStatTypes key) const {
  return CatalogueAsset::FirstRow(iconDatas, key, [](const ItemStatIcon& row) { return row.itemStatType; });
}

std::optional<ItemMainStatIcon> ItemMainStatIcon::ReadFromContent() { return CatalogueAsset::Read<ItemMainStatIcon>(kAssetKey); }

}  // namespace OrvaneTeam
