#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// Gear and stars: equipping, quick equip, item upgrades, dismantling, star-up and star-down.
class EquipApi {
 public:
  using Json = wire::Json;

  explicit EquipApi(PlayerState& state) : state_(state) {}

  Json EquipItem(const ApiCall& call);
  Json QuickEquipItem(const ApiCall& call);
  Json UpgradeAllSlots(const ApiCall& call);
  Json UpgradeItem(const ApiCall& call);
  Json Disintegrate(const ApiCall& call);
  Json UpgradeStar(const ApiCall& call);
  Json DowngradeStar(const ApiCall& call);

  // Lays the gear fixture over a new player: its items (and who wears them), shard counts and extra shard
  // records.
  static void SeedGear(Json& player, const Json& seed);

  // The coin and the hammer that raising an item from `level` costs (each).
  static long long ItemUpgradeCost(long long level) { return 50 * level + 50; }
  // The hammers that dismantling an item of `level` pays back.
  static long long DisintegrateReward(long long level) { return 10 * (level + 1); }

 private:
  Json& ItemById(const std::string& id);  // throws ApiError 40004
  // Puts the item on the slot, taking it off its old wearer and taking the slot's old item of that kind off.
  // Returns the slot numbers whose gear changed.
  std::vector<int> PutOn(Json& item, int slotNumber);
  // Raises an item one level, paying its price; false (nothing paid) when either currency is short.
  bool TryUpgrade(Json& item);
  // The slots as the equip answer sends them: each equipment slot as {userItemId, itemConfigId, level, rarity}.
  Json EquipSlotsAnswer(const std::vector<int>& slotNumbers);
  Json UpgradeAnswer();
  const Json& StarTable(const char* asset, const char* list);

  PlayerState& state_;
  Json starUp_ = nullptr;
  Json starDown_ = nullptr;
};

}  // namespace pallowin::devserver
