#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

enum class LootsID : int { MANA_CRYSTAL = 0, PEAR_SLIME_JUICE = 1, ANIMATED_BONE = 2 };

struct LootData {
  LootsID id = LootsID::MANA_CRYSTAL;
  std::string name;
  std::string description;
  std::optional<engine::Sprite> icon;
};

struct Loot {
  Loot(LootsID lootId, int lootAmount) : id(lootId), amount(lootAmount) {}
  LootsID id;
  int amount;
};

// The card-deck prototype's loot bag.
class Inventory : public OrvaneTeam::PersistantAndSingletonBehavior<Inventory> {
 public:
  std::vector<LootData> lootsDataLibrary;
  std::vector<Loot> loots;

  // Adds to the entry of the same id, or appends the loot.
  void AddLoot(Loot loot);
  // The data of that id; the library's first entry when there is none (none when the library is empty).
  const LootData* GetLootDataByID(LootsID id) const;
};
