/*
 * Counts, spends and credits forge stones directly in the player's inventory, and swaps a
 * re-rolled item for its old one. Init must run first: until then the configuration is empty, so
 * Config finds nothing, Amount gives 0 and Earn returns without raising the event.
 */
#include "items/Forge/ForgeHelper.h"

#include <algorithm>

#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {
namespace {

// The inventory entry of the stone; null without a configuration, a player state or an entry.
ServerItem* StoneEntry(EStoneType stone) {
  const auto config = ForgeHelper::Config(stone);
  if (!config || !PlayerData::storageData) return nullptr;
  for (ServerItem& entry : PlayerData::storageData->userItems)
    if (entry.type == ServerItemType::stone && entry.configId == config->id) return &entry;
  return nullptr;
}

}  // namespace

void ForgeHelper::Init() {
  const auto& server = ConfigData::ServerConfig;
  stoneConfig_ = server && server->stoneConfig ? *server->stoneConfig : StoneConfigs{};
}

std::optional<::EquipmentCleanStatStoneData> ForgeHelper::Config(EStoneType stone) {
  for (const auto& [id, config] : stoneConfig_)
    if (config.type == stone) return config;
  return std::nullopt;
}

int ForgeHelper::Amount(EStoneType stone) {
  const ServerItem* entry = StoneEntry(stone);
  return entry != nullptr ? entry->amount : 0;
}

void ForgeHelper::Earn(EStoneType stone, int amount) {
  ServerItem* entry = StoneEntry(stone);
  if (entry == nullptr) return;
  // With 3 stones in the entry, an amount of -5 gives -2, which is stored as 0.
  entry->amount = std::max(0, entry->amount + amount);
  onStoneChanged().Invoke();
}

void ForgeHelper::ForgeItem(const PlayerItemData& oldItem, const PlayerItemData& newItem) {
  if (!PlayerData::storageData) return;
  auto& items = PlayerData::storageData->listPlayerItems;
  // Erased before the insert, so an unchanged userItemId still ends with newItem in the map; the
  // other order would delete it.
  items.erase(oldItem.userItemId);
  items.insert_or_assign(newItem.userItemId, newItem);
}

engine::Event<>& ForgeHelper::onStoneChanged() {
  static engine::Event<> event;
  return event;
}

}  // namespace OrvaneTeam
