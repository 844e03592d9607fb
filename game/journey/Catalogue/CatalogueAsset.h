#pragma once
// Shared by the catalogue assets' sources only: the first-row lookup and reading an asset from content.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentStore.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam::CatalogueAsset {

// The first row whose key equals `key`: a later row with the same key is never returned.
template <class Row, class Key, class GetKey>
const Row* FirstRow(const std::vector<Row>& rows, const Key& key, GetKey getKey) {
  for (const Row& row : rows)
    if (getKey(row) == key) return &row;
  return nullptr;
}

// The asset's rows; none when the content store lacks it or it does not parse (logged by the parser).
template <class Asset>
std::optional<Asset> Read(std::string_view assetKey) {
  const auto text = engine::ContentStore::ReadAssetText(assetKey);
  if (!text) return std::nullopt;
  Asset asset;
  JsonParser parser;
  if (!parser.TryParse(*text, asset)) return std::nullopt;
  return asset;
}

}  // namespace OrvaneTeam::CatalogueAsset
