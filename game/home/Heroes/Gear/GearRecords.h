/*
 * Plain JSON records for gear requests: each reply wraps its payload in a code, a message and an
 * optional data part, so a reader tests both the code and the presence of data before using it.
 */
#pragma once
// The replies of the gear tab's and the item upgrade group's requests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/CurrenciesWrapper.h"
#include "backend/Records/HeroSlotRecords.h"
#include "engine/json/Json.h"
#include "items/ItemConfigWrapper.h"

namespace OrvaneTeam {

struct UpgradeAllItemData {
  std::optional<CurrenciesWrapper> currencies;
  std::vector<HeroSlotWrapper> heroSlot;
  std::vector<ItemConfigWrapper> items;
};
ENGINE_JSON(UpgradeAllItemData, currencies, heroSlot, items)

struct UpgradeAllItemCallBack {
  int32_t code = 0;
  std::string message;
  std::optional<UpgradeAllItemData> data;
};
ENGINE_JSON(UpgradeAllItemCallBack, code, message, data)

struct QuickEquipItemCallback {
  int32_t code = 0;
  std::string message;
  // QuickEquip accepts a reply without this list and then leaves the slot table as it is.
  std::optional<std::vector<HeroSlotWrapper>> data;
};
ENGINE_JSON(QuickEquipItemCallback, code, message, data)

struct UpgradeItemData {
  std::optional<CurrenciesWrapper> currencies;
  std::vector<HeroSlotWrapper> heroSlot;
  // ItemUpgradeGroup::Upgrade counts a successful code without an item as a failure, since it has
  // nothing to store.
  std::optional<ItemConfigWrapper> item;
};
ENGINE_JSON(UpgradeItemData, currencies, heroSlot, item)

struct UpgradeItemCallBack {
  int32_t code = 0;
  std::string message;
  std::optional<UpgradeItemData> data;
};
ENGINE_JSON(UpgradeItemCallBack, code, message, data)

// The dismantle request's body (one item at a time).
struct DisintegrateItemSender {
  std::string userItemId;
  int32_t amount = 1;
};
ENGINE_JSON(DisintegrateItemSender, userItemId, amount)

}  // namespace OrvaneTeam
