/*
 * Loads the generation assets and the gear catalogue, and builds new gear items from them. Awake
 * reads the assets and then registers with ItemExt, which forwards generation calls to
 * GenerateItem; the catalogue follows in OnLoaded. Data already set is kept in both steps.
 */
#include "items/ItemSystem.h"

#include "engine/content/ContentStore.h"
#include "engine/core/Random.h"
#include "foundation/Parsers/JsonParser.h"
#include "items/ItemExt.h"

namespace OrvaneTeam {

namespace {
// Parses into a local value, so a missing or unreadable asset leaves the target as it was.
template <class T>
void ReadAsset(const char* key, T& target) {
  if (const auto text = engine::ContentStore::ReadAssetText(key)) {
    JsonParser parser;
    T value;
    if (parser.TryParse(*text, value)) target = std::move(value);
  }
}
}  // namespace

void ItemSystem::Awake() {
  if (gameItemConfig.itemConfigs.empty()) LoadConfigFromContent();
  // Registered after the configs are read, so a caller that finds the system also finds its data.
  ItemExt::Register(this);
}

void ItemSystem::OnDestroy() { ItemExt::Unregister(this); }

void ItemSystem::OnLoaded() {
  if (!equipmentContainer.ListEquipmentConfigs.empty()) return;
  if (auto catalogue = EquipmentContainer::ReadFromContent()) equipmentContainer = std::move(*catalogue);
}

void ItemSystem::LoadConfigFromContent() {
  ReadAsset("GameItemConfig", gameItemConfig);
  ReadAsset("ItemStatNameConfig", itemStatNameConfig);
  ReadAsset("RarityStatConfig", rarityStatConfig);
}

std::optional<PlayerItemData> ItemSystem::GenerateItem(ItemTypes itemType, ItemRarities rarity) {
  const ItemRarityConfigData* rarityConfig = rarityStatConfig.statsConfigs.TryGet(rarity);
  if (!rarityConfig) return std::nullopt;
  for (const auto& [id, data] : gameItemConfig.itemConfigs) {
    if (data.itemType != itemType) continue;
    PlayerItemData item = CreateItem(*rarityConfig, data);
    // CreateItem fills in only the catalogue id and the name, so the identity, rarity and kind are
    // set here.
    item.userItemId = NewGuid();
    item.rarity = rarity;
    item.itemType = itemType;
    return item;
  }
  return std::nullopt;
}

// Builds the name from the first main stat's word, the entry's name and the first sub stat's word:
// "Sharp", "Sword" and "of Fire" give "Sharp Sword of Fire". A stat without words adds neither
// word nor space.
PlayerItemData ItemSystem::CreateItem(const ItemRarityConfigData& /*rarityConfig*/, const ItemData& itemData) {
  PlayerItemData item;
  std::string name;
  if (!itemData.mainStats.empty()) {
    if (const auto* words = itemStatNameConfig.statNameConfigs.TryGet(itemData.mainStats.begin()->first))
      name = words->mainName + " ";
  }
  name += itemData.name;
  item.ItemId = itemData.ItemId;
  if (!itemData.subStats.empty()) {
    if (const auto* words = itemStatNameConfig.statNameConfigs.TryGet(itemData.subStats.begin()->first))
      name += " " + words->subName;
  }
  item.itemName = name;
  return item;
}

std::string ItemSystem::NewGuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string guid;
  guid.reserve(36);
  for (int i = 0; i < 32; ++i) {
    // The dashes go in before digits 8, 12, 16 and 20, giving groups of 8-4-4-4-12: 32 digits and
    // 4 dashes.
    if (i == 8 || i == 12 || i == 16 || i == 20) guid.push_back('-');
    int digit = engine::Random::Range(0, 16);
    if (i == 12) digit = 4;                      // version 4
    // Keeps the two low random bits: a draw of 13 becomes 8 + 1 = 9, so this digit is 8, 9, a or
    // b.
    if (i == 16) digit = 8 + (digit & 3);        // variant 10xx
    guid.push_back(kHex[digit]);
  }
  return guid;
}

}  // namespace OrvaneTeam
