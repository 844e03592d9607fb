#pragma once

#include <random>

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The shop: its state, chest openings drawn from the chest tables with a seeded random, the choose-a-reward
// pick and the daily packs.
class ShopApi {
 public:
  using Json = wire::Json;
  static constexpr unsigned kSeed = 20261227;

  explicit ShopApi(PlayerState& state) : state_(state) {}

  Json ShopInfo(const ApiCall& call);
  Json ShopBuyPack(const ApiCall& call);
  Json ShopOpenChest(const ApiCall& call);
  Json ShopChooseItem(const ApiCall& call);

 private:
  // A content asset of content/assets by key; throws ApiError when it is missing or unreadable.
  Json Asset(const char* key) const;
  Json* FindChooseCount(int type);
  void Draw(const Json& table, int type, Json& answer);
  void CreditPackReward(const std::string& rewardType, long long amount);
  // A new owned gear piece of a catalogue entry, kept in the player's equipment; returns its record.
  Json GrantGear(const Json& entry, const char* idPrefix, int rarity);
  // A hero of the catalogue for the player: a new owned hero, or one more shard of an owned one; its record.
  Json GrantHero(const Json& entry);

  PlayerState& state_;
  std::mt19937 random_{kSeed};
};

}  // namespace pallowin::devserver
