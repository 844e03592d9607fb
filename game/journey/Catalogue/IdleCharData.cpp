/*
 * Looks up a hero's model key and returns it as a string copy, so the result stays valid after the
 * catalogue is gone.
 */
#include "journey/Catalogue/IdleCharData.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

std::string IdleCharData::GetCharByName(CharacterName name) const {
  const IdleChar* row = CatalogueAsset::FirstRow(charDatas, name, [](const IdleChar& r) { return r.name; });
  return row ? row->prefab : std::string();
}

std::optional<IdleCharData> IdleCharData::ReadFromContent() { return CatalogueAsset::Read<IdleCharData>(kAssetKey); }

}  // namespace OrvaneTeam
