/*
 * Reads the hero catalogue from content and finds a hero by the name inside its icon record, not
 * by the row's own Name.
 */
#include "journey/Catalogue/ObjectsDatabaseOs.h"

#include "journey/Catalogue/CatalogueAsset.h"

namespace OrvaneTeam {

const ObjectData* ObjectsDatabaseOs::GetCharacterByName(CharacterName name) const {
  return CatalogueAsset::FirstRow(objectsData, name, [](const ObjectData& row) { return row.characterIcon.chamName; });
}

std::optional<ObjectsDatabaseOs> ObjectsDatabaseOs::ReadFromContent() {
  return CatalogueAsset::Read<ObjectsDatabaseOs>(kAssetKey);
}

}  // namespace OrvaneTeam
