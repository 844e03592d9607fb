/*
 * Looks up the chest's free opening by type and rarity in the player's shop state; while that
 * state is absent the answer is false and a claim does nothing.
 */
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Shop/ShopChestTiles.h"

namespace OrvaneTeam {

bool ShopChestTile::IsX1FreeNow() {
  const auto& state = PlayerData::storageData;
  if (!state || !state->shop) return false;
  for (const ShopFreeChestsData& entry : state->shop->freeChestsDatas) {
    if (entry.chestType == ChestType() && entry.chestRarity == ChestRarity() && entry.isFree) return true;
  }
  return false;
}

void ShopChestTile::OnClaimX1Free() {
  const auto& state = PlayerData::storageData;
  if (state && state->shop) state->shop->EarnChest(ChestID(), -1);
}

}  // namespace OrvaneTeam
