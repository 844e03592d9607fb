#pragma once
// The replies of the gear tab's requests.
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
  std::optional<std::vector<HeroSlotWrapper>> data;
};
ENGINE_JSON(QuickEquipItemCallback, code, message, data)

}  // namespace OrvaneTeam
