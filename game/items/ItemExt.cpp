#include "items/ItemExt.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/StaticRegistry.h"
#include "foundation/Data/PlayerData.h"
#include "items/ItemSystem.h"

namespace OrvaneTeam {

engine::Ref<ItemSystem> ItemExt::_itemSystem;

namespace {
engine::StaticResetHook resetHook{[] { ItemExt::Unregister(nullptr); }};

ItemTypes RandomType() { return static_cast<ItemTypes>(engine::Random::Range(0, 6)); }
ItemRarities RandomRarity() { return static_cast<ItemRarities>(engine::Random::Range(0, 5)); }
}  // namespace

void ItemExt::Register(ItemSystem* system) { _itemSystem = system; }

void ItemExt::Unregister(ItemSystem* system) {
  if (system == nullptr || _itemSystem.get() == system) _itemSystem = nullptr;
}

PlayerItemData* ItemExt::GetEquipmentData(const PlayerHeroSlotData& slot, ItemTypes slotType) {
  const auto* worn = slot.equipmentSlots.TryGet(slotType);
  if (!worn || !worn->userItemId || worn->userItemId->empty() || !PlayerData::storageData) return nullptr;
  return PlayerData::storageData->listPlayerItems.TryGet(*worn->userItemId);
}

float ItemExt::CalcItemLevelStat(float statVal, int level) {
  return std::pow(1.1f, static_cast<float>(level)) * statVal + static_cast<float>(level);
}

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemTypes itemType, ItemRarities rarity) {
  if (!_itemSystem) return std::nullopt;
  return _itemSystem->GenerateItem(itemType, rarity);
}

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemRarities rarity) { return GenerateItem(RandomType(), rarity); }

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemTypes itemType) { return GenerateItem(itemType, RandomRarity()); }

std::optional<PlayerItemData> ItemExt::GenerateItem() { return GenerateItem(RandomType(), RandomRarity()); }

}  // namespace OrvaneTeam
