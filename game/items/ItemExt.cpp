/*
 * Gives the rest of the game static access to worn gear, gear icons and local gear generation.
 * ItemSystem registers itself here, and both generation and the icon catalogue go through that one
 * reference, so without it they yield nothing. Icons pass through GameData::cachedGearSprites
 * first, and only a miss reaches the catalogue and the content store.
 */
#include "items/ItemExt.h"

#include <cmath>

#include "engine/content/ContentStore.h"
#include "engine/core/Random.h"
#include "engine/core/StaticRegistry.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "items/ItemSystem.h"

namespace OrvaneTeam {

engine::Ref<ItemSystem> ItemExt::_itemSystem;

namespace {
// Passing null clears the reference whichever system is registered, so none is carried over a
// static reset.
engine::StaticResetHook resetHook{[] { ItemExt::Unregister(nullptr); }};

ItemTypes RandomType() { return static_cast<ItemTypes>(engine::Random::Range(0, 6)); }
ItemRarities RandomRarity() { return static_cast<ItemRarities>(engine::Random::Range(0, 5)); }
}  // namespace

void ItemExt::Register(ItemSystem* system) { _itemSystem = system; }

// A system that is no longer the registered one changes nothing: if A registers, then B,
// destroying A leaves B in place.
void ItemExt::Unregister(ItemSystem* system) {
  if (system == nullptr || _itemSystem.get() == system) _itemSystem = nullptr;
}

// A slot entry with a missing or empty item id counts as nothing worn. The result points at the
// player's own entry, not a copy, so do not hold it across changes to listPlayerItems.
PlayerItemData* ItemExt::GetEquipmentData(const PlayerHeroSlotData& slot, ItemTypes slotType) {
  const auto* worn = slot.equipmentSlots.TryGet(slotType);
  if (!worn || !worn->userItemId || worn->userItemId->empty() || !PlayerData::storageData) return nullptr;
  return PlayerData::storageData->listPlayerItems.TryGet(*worn->userItemId);
}

// A stat of 100 at level 2 gives 1.21 x 100 + 2 = 123; level 0 returns the stat unchanged.
float ItemExt::CalcItemLevelStat(float statVal, int level) {
  return std::pow(1.1f, static_cast<float>(level)) * statVal + static_cast<float>(level);
}

std::string ItemExt::GearIconKey(const std::string& itemId, ItemRarities rarity) {
  return itemId + "_" + engine::EnumToString(rarity);
}

engine::Task<std::optional<engine::Sprite>> ItemExt::LoadGearIcon(std::string itemId, ItemRarities rarity) {
  std::string key = GearIconKey(itemId, rarity);
  // Checked before the item system, so a cached icon is served even when no system is registered.
  if (const engine::Sprite* cached = GameData::cachedGearSprites.TryGet(key)) co_return *cached;
  // The sprite key is taken before the load: the item system may be gone when it completes.
  std::string spriteKey;
  if (ItemSystem* system = _itemSystem.get()) spriteKey = GearIconSpriteKey(system->equipmentContainer, itemId, rarity);
  // Covers three cases at once: no item system, no catalogue entry, or no icon for this rarity.
  if (spriteKey.empty()) co_return std::nullopt;
  co_return co_await LoadAndCacheGearIcon(std::move(key), std::move(spriteKey));
}

std::string ItemExt::GearIconSpriteKey(const EquipmentContainer& catalogue, const std::string& itemId,
                                       ItemRarities rarity) {
  const EquipmentConfig* config = catalogue.GetQuipmentConfigById(itemId);
  if (config == nullptr) return {};
  const std::string* icon = config->EquipmentData.iconEquipDict.TryGet(rarity);
  return icon ? *icon : std::string();
}

engine::Task<std::optional<engine::Sprite>> ItemExt::LoadAndCacheGearIcon(std::string key, std::string spriteKey) {
  engine::ContentResult<engine::Sprite> loaded = co_await engine::ContentStore::LoadSpriteAsync(spriteKey);
  if (!loaded.ok) co_return std::nullopt;
  // Two callers can miss the cache together and both load the sprite; the later result then
  // replaces the earlier one.
  GameData::cachedGearSprites.insert_or_assign(key, loaded.value);
  co_return loaded.value;
}

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemTypes itemType, ItemRarities rarity) {
  if (!_itemSystem) return std::nullopt;
  return _itemSystem->GenerateItem(itemType, rarity);
}

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemRarities rarity) { return GenerateItem(RandomType(), rarity); }

std::optional<PlayerItemData> ItemExt::GenerateItem(ItemTypes itemType) { return GenerateItem(itemType, RandomRarity()); }

std::optional<PlayerItemData> ItemExt::GenerateItem() { return GenerateItem(RandomType(), RandomRarity()); }

}  // namespace OrvaneTeam
