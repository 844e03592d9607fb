/*
 * Defines what the shop sends and receives: the shop overview, opening chests, choosing an item
 * and buying packs. Names ending in Sender are request bodies, and the others are replies or parts
 * of them. Chests are identified by the pair of chestType and chestRarity throughout, so both have
 * to match when records are compared. GetInfoShopData is read during sign-in, where its daily
 * packs, free chests and choose counts go into the stored shop.
 */
#pragma once
// The shop's server records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/CurrenciesWrapper.h"
#include "engine/json/Json.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerShop.h"
#include "items/ItemEnums.h"
#include "items/ItemStatEntry.h"

namespace OrvaneTeam {

// The shop's name for the inventory kinds of a server item.
using EInventoryType = ServerItemType;

// The underlying values are the chest counts themselves, so casting ten to an integer gives 10. A
// new member should keep that relation.
enum class EOpenChestAmount : int32_t { one = 1, ten = 10 };
ENGINE_ENUM(EOpenChestAmount, one, ten)

enum class PlatformType : int32_t { googleStore = 0, appleStore = 1 };
ENGINE_ENUM(PlatformType, googleStore, appleStore)

struct ShopChestData {
  std::string id;
  std::string userId;
  // The defaults here and in the records below are ordinary members and not an "unknown" marker,
  // so a missing key cannot be told from a sent currency, character or normal.
  EInventoryType type = EInventoryType::currency;
  int32_t amount = 0;
  std::string configId;
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
};
ENGINE_JSON(ShopChestData, id, userId, type, amount, configId, chestType, chestRarity)

struct ShopPityCountData {
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  int32_t count = 0;
};
ENGINE_JSON(ShopPityCountData, chestType, chestRarity, count)

struct GetInfoShopData {
  // The sign-in download does not copy these balances; it takes them from the user-data and talent
  // replies.
  std::optional<CurrenciesWrapper> currencies;
  std::vector<ShopChestData> chest;
  std::vector<ShopChooseCountData> chooseCount;
  // Not copied by the sign-in download either, so the stored shop does not receive these counts
  // from it.
  std::vector<ShopPityCountData> pityCount;
  std::vector<ShopFreeChestsData> freeChests;
  std::vector<DailyPacksData> dailyPacks;
};
ENGINE_JSON(GetInfoShopData, currencies, chest, chooseCount, pityCount, freeChests, dailyPacks)

struct ShopOpenChestSender {
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  // A default-built request opens one chest, outside the tutorial.
  EOpenChestAmount amount = EOpenChestAmount::one;
  bool isInTutorial = false;
};
ENGINE_JSON(ShopOpenChestSender, chestType, chestRarity, amount, isInTutorial)

struct ShopChestReceiveItemData {
  std::string name;
  ItemTypes itemType = ItemTypes::Armor;
  // Main and sub stats share one entry type, so only the list an entry sits in tells them apart.
  std::vector<ItemStatEntry> mainStats;
  std::vector<ItemStatEntry> subStats;
  std::string id;
  std::string userId;
  EInventoryType type = EInventoryType::currency;
  int32_t amount = 0;
  std::string configId;
  ItemRarities itemRarity = ItemRarities::Common;
};
ENGINE_JSON(ShopChestReceiveItemData, name, itemType, mainStats, subStats, id, userId, type, amount, configId,
            itemRarity)

struct ChestInInventoryData {
  EChestType chestType = EChestType::character;
  EChestRarity chestRarity = EChestRarity::normal;
  int32_t amount = 0;
};
ENGINE_JSON(ChestInInventoryData, chestType, chestRarity, amount)

struct ShopOpenChestData {
  // Two separate optionals: either may be missing without the other, so test each before reading
  // it.
  std::optional<CurrenciesWrapper> currentCurrencies;
  std::optional<CurrenciesWrapper> receiveCurrencies;
  std::vector<ShopChestReceiveItemData> receiveItems;
  std::vector<ChestInInventoryData> chestInInventory;
  std::vector<PlayerCharacter> receiveCharacters;
  // The three lists below use the same record types as GetInfoShopData, so code that handles the
  // overview's lists can handle these too.
  std::vector<ShopFreeChestsData> freeChests;
  std::vector<ShopChooseCountData> chooseCount;
  std::vector<ShopPityCountData> pityCount;
};
ENGINE_JSON(ShopOpenChestData, currentCurrencies, receiveCurrencies, receiveItems, chestInInventory,
            receiveCharacters, freeChests, chooseCount, pityCount)

struct ShopChooseItemSender {
  EChestType type = EChestType::character;
  std::string configId;
};
ENGINE_JSON(ShopChooseItemSender, type, configId)

// A free pack is claimed with no purchase token and no package name (both written as null).
struct ShopBuyPackSender {
  // Defaults to the Google store, so a purchase made on the other platform has to set this.
  PlatformType store = PlatformType::googleStore;
  std::string productId;
  std::optional<std::string> purchaseToken;
  std::optional<std::string> packageName;
};
ENGINE_JSON(ShopBuyPackSender, store, productId, purchaseToken, packageName)

struct ShopBuyPackData {
  // None means that the reply brought no balances, not that they fell to zero.
  std::optional<CurrenciesWrapper> currencies;
  std::vector<DailyPacksData> dailyPacks;
  int32_t energy = 0;
};
ENGINE_JSON(ShopBuyPackData, currencies, dailyPacks, energy)

}  // namespace OrvaneTeam
