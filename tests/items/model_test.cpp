/*
 * Checks the wallet helpers and the item model without any screen: affordability and its redirect,
 * balance changes and their event, short amount texts, server item records and locally generated
 * gear. Balances and owned items live in the static PlayerData::storageData, and the redirect and
 * the event are static members of CurrencyExt. The tests that touch this shared state therefore
 * build a harness first and then write the values they need. Server records go through JsonParser
 * into a wrapper, which is then converted to the player's item type.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "items/CurrencyExt.h"
#include "items/ItemConfigWrapper.h"
#include "items/ItemExt.h"
#include "items/ItemSystem.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;

namespace {

// A copy of the four balances taken inside the event handler, so it shows how far a change had got
// at each raise.
struct Balances {
  int coin, gem, meat, hammer;
};

TEST(ItemsWallet, IsEnoughAndTheNotEnoughRedirect) {
  engine::testing::Harness h;
  PlayerData::storageData->currencies = {{CurrencyId::coin, Currency(10)}, {CurrencyId::gem, Currency(3)},
                                         {CurrencyId::meat, Currency(0)}, {CurrencyId::hammer, Currency(1)}};
  std::vector<int> opened;
  bool closed = false;
  // The handler runs onClose at once, as if the dialog had been closed. The check for an empty
  // function is needed because the gem, meat and hammer calls below pass none.
  CurrencyExt::notEnoughHandler = [&](int option, std::function<void()> onClose) {
    opened.push_back(option);
    if (onClose) onClose();
  };
  // A cost of zero or below passes, and so does one equal to the balance of 10. The third argument
  // asks for the redirect; with false, a cost of 11 just fails and nothing opens.
  EXPECT_TRUE(CurrencyExt::IsEnough(CurrencyId::coin, 0, true));
  EXPECT_TRUE(CurrencyExt::IsEnough(CurrencyId::coin, -4, true));
  EXPECT_TRUE(CurrencyExt::IsEnough(CurrencyId::coin, 10, true));
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::coin, 11, false));
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::coin, 11, true, [&] { closed = true; }));
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::gem, 4, true));
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::meat, 1, true));
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::hammer, 2, true));
  // The four failing calls that asked for the redirect opened it, with options 0 to 3 for coin,
  // gem, meat and hammer.
  EXPECT_EQ(opened, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(closed);

  CurrencyExt::notEnoughHandler = nullptr;  // no UI: just false
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::gem, 4, true));
}

TEST(ItemsWallet, ChangesRaiseTheEvent) {
  engine::testing::Harness h;
  PlayerData::storageData->currencies = {{CurrencyId::coin, Currency(10)}, {CurrencyId::gem, Currency(0)},
                                         {CurrencyId::meat, Currency(0)}, {CurrencyId::hammer, Currency(0)}};
  std::vector<Balances> seen;
  CurrencyExt::onCurrencyChanged += [&] {
    seen.push_back({CurrencyExt::Amount(CurrencyId::coin), CurrencyExt::Amount(CurrencyId::gem),
                    CurrencyExt::Amount(CurrencyId::meat), CurrencyExt::Amount(CurrencyId::hammer)});
  };
  // Spending is not clamped at zero: 10 - 25 = -15, and the 20 earned next bring it to 5.
  CurrencyExt::Spent(CurrencyId::coin, 25);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), -15);
  CurrencyExt::Earn(CurrencyId::coin, 20);
  struct Wrapper {
    int coin = 1, gem = 2, meat = 3, hammer = 4;
  };
  CurrencyExt::SetCurrency(Wrapper{});
  // Spent and Earn raise the event once each and SetCurrency once per currency, 1 + 1 + 4 = 6. At
  // index 2 gem is already 2 while coin still has the old 5, so a listener can see a set that is
  // only partly applied.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[2].gem, 2);
  EXPECT_EQ(seen[2].coin, 5);  // gem goes first
  EXPECT_EQ(seen[5].hammer, 4);
  // A currency without an entry reads as 0.
  PlayerData::storageData->currencies.clear();
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), 0);
}

TEST(ItemsWallet, ToStringAmount) {
  // At most two decimals are kept and trailing zeros are dropped, so 1234 gives 1.23k and 1500
  // gives 1.5k. The unit is picked before rounding: 999999 stays in thousands and becomes 1000k,
  // not 1M.
  const std::pair<int, const char*> cases[] = {{999, "999"},       {1000, "1k"},          {1500, "1.5k"},
                                               {999999, "1000k"},  {2000000, "2M"},       {1250000000, "1.25B"},
                                               {-5, "-5"},         {1234, "1.23k"},       {0, "0"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(CurrencyExt::ToStringAmount(amount), text) << amount;
}

TEST(ItemsModel, ServerRecordsAndConversion) {
  engine::testing::Harness h;
  JsonParser parser;
  ItemConfigWrapper wrapper;
  ASSERT_TRUE(parser.TryParse(
      R"({"id":"u7","configId":"gear_ring_01","itemRarity":3,"name":"Lucky Ring","itemType":"Ring",)"
      R"("mainStats":[{"statType":5,"statValue":0.04}],"level":2,"isEquipped":true,"heroSlot":null})",
      wrapper));
  const PlayerItemData item = wrapper.ToPlayerItemData();
  EXPECT_EQ(item.userItemId, "u7");
  EXPECT_EQ(item.ItemId, "gear_ring_01");
  EXPECT_EQ(item.rarity, ItemRarities::Epic);
  EXPECT_EQ(item.itemType, ItemTypes::Ring);
  EXPECT_EQ(item.formationSlot, FormationSlots::None);  // null slot, even when equipped
  ASSERT_EQ(item.mainStats.size(), 1u);

  ServerItem reward;
  ASSERT_TRUE(parser.TryParse(R"({"type":2,"configId":"item_rare_chest","rarity":null,"amount":3})", reward));
  EXPECT_FALSE(reward.rarity.has_value());
  EXPECT_EQ(reward.type, ServerItemType::chest);

  EXPECT_FLOAT_EQ(ItemExt::CalcItemLevelStat(10.0f, 0), 10.0f);
  EXPECT_FLOAT_EQ(ItemExt::CalcItemLevelStat(10.0f, 1), 12.0f);

  // A default item sits in Slot01, so the conversion above has to yield None itself when heroSlot
  // is null.
  const PlayerItemData fresh;
  EXPECT_EQ(fresh.rarity, ItemRarities::Common);
  EXPECT_EQ(fresh.formationSlot, FormationSlots::Slot01);
}

TEST(ItemsModel, EquipmentLookupAndLocalGeneration) {
  engine::testing::Harness h;
  auto& state = *PlayerData::storageData;
  PlayerItemData owned;
  owned.userItemId = "u1";
  state.listPlayerItems.insert_or_assign("u1", owned);
  PlayerHeroSlotData slot;
  // Four cases: an id that is owned, an empty id, an id that is not in listPlayerItems, and
  // Weapon1, which is not set here. Only the first finds an item, and the result is the address of
  // the stored object, not a copy.
  slot.equipmentSlots[ItemTypes::Armor].userItemId = "u1";
  slot.equipmentSlots[ItemTypes::Helmet].userItemId = "";
  slot.equipmentSlots[ItemTypes::Ring].userItemId = "gone";
  EXPECT_EQ(ItemExt::GetEquipmentData(slot, ItemTypes::Armor), state.listPlayerItems.TryGet("u1"));
  EXPECT_EQ(ItemExt::GetEquipmentData(slot, ItemTypes::Helmet), nullptr);
  EXPECT_EQ(ItemExt::GetEquipmentData(slot, ItemTypes::Ring), nullptr);
  EXPECT_EQ(ItemExt::GetEquipmentData(slot, ItemTypes::Weapon1), nullptr);

  EXPECT_FALSE(ItemExt::GenerateItem(ItemRarities::Common).has_value());  // no item system yet
  engine::GameObject::Create("Items")->AddComponent<ItemSystem>();
  for (const auto type : engine::EnumValues<ItemTypes>()) {
    const auto item = ItemExt::GenerateItem(type, ItemRarities::Rare);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->itemType, type);
    EXPECT_EQ(item->rarity, ItemRarities::Rare);
    EXPECT_EQ(item->userItemId.size(), 36u);
    EXPECT_FALSE(item->itemName.empty());
  }
  const auto sword = ItemExt::GenerateItem(ItemTypes::Weapon1, ItemRarities::Common);
  EXPECT_EQ(sword->itemName, "Sharp Short Sword of Fortune");
  EXPECT_FALSE(ItemExt::GenerateItem(ItemTypes::Armor, ItemRarities::None).has_value());
}

}  // namespace
