#pragma once
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/time/Task.h"
#include "engine/core/Object.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

class ItemSystem;
struct EquipmentContainer;

// Gear helpers over the live player state, and local gear generation through the registered ItemSystem.
class ItemExt {
 public:
  static void Register(ItemSystem* system);
  static void Unregister(ItemSystem* system);

  // The owned item worn in that equipment slot of the hero slot, or null.
  static PlayerItemData* GetEquipmentData(const PlayerHeroSlotData& slot, ItemTypes slotType);
  // 1.1^level x statVal + level, in single precision.
  static float CalcItemLevelStat(float statVal, int level);

  // None without a registered item system, a rarity config or a catalogue entry of the kind.
  static std::optional<PlayerItemData> GenerateItem(ItemRarities rarity);
  static std::optional<PlayerItemData> GenerateItem(ItemTypes itemType);
  static std::optional<PlayerItemData> GenerateItem(ItemTypes itemType, ItemRarities rarity);
  static std::optional<PlayerItemData> GenerateItem();

  // The gear icon cache's key: catalogue id + "_" + the rarity's member name.
  static std::string GearIconKey(const std::string& itemId, ItemRarities rarity);
  // The icon of a gear item at a rarity: from the cache, else the catalogue entry's sprite for that rarity,
  // loaded through the content store and cached. None when the registered item system's catalogue has no such
  // entry or icon, or the sprite does not load (then nothing is cached and the next call tries again).
  static engine::Task<std::optional<engine::Sprite>> LoadGearIcon(std::string itemId, ItemRarities rarity);
  // The content key of a catalogue entry's icon at a rarity; empty when the entry or that icon is missing.
  static std::string GearIconSpriteKey(const EquipmentContainer& catalogue, const std::string& itemId,
                                       ItemRarities rarity);
  // Loads the sprite of spriteKey and keeps it in the gear icon cache under key; none (nothing cached) when it
  // does not load.
  static engine::Task<std::optional<engine::Sprite>> LoadAndCacheGearIcon(std::string key, std::string spriteKey);

 private:
  static engine::Ref<ItemSystem> _itemSystem;
};

}  // namespace OrvaneTeam
