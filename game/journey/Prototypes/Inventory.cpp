/*
 * Merges added loot into the held entry of the same id and looks up loot data by a linear search.
 */
#include "journey/Prototypes/Inventory.h"

void Inventory::AddLoot(Loot loot) {
  for (Loot& held : loots)
    if (held.id == loot.id) {
      held.amount += loot.amount;
      return;
    }
  loots.push_back(loot);
}

const LootData* Inventory::GetLootDataByID(LootsID id) const {
  for (const LootData& data : lootsDataLibrary)
    if (data.id == id) return &data;
  return lootsDataLibrary.empty() ? nullptr : &lootsDataLibrary.front();
}
