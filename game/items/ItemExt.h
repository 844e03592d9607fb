#pragma once
#include <optional>

#include "engine/core/Object.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/ItemEnums.h"
#include "items/PlayerItemData.h"

namespace OrvaneTeam {

class ItemSystem;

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

 private:
  static engine::Ref<ItemSystem> _itemSystem;
};

}  // namespace OrvaneTeam
