// The guild shop's daily and weekly offer lists.
#include <string>
#include <vector>

#include "backend/Records/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "guild/Shop/GuildPackUI.h"
#include "guild/Shop/ShopGuildPacks.h"
#include "guild/guild_edit_fixture.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "templates/HubTemplates.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// The daily list was last reset at midnight of this day, so the next reset is 3h4m5s away. The
// weekly list was last reset on 5 March and is due seven days later, on the 12th, which leaves 1
// day, 3 hours and some minutes.
const engine::DateTime kNow = *engine::DateTime::Parse("2026-03-10T20:55:55Z");  // a Tuesday

// The item id is the same for whatever offer is built here, so two offers differ in their id,
// amount, limit and price. A test that tells tiles apart has to go by the offer id.
GuildShopItemData Offer(const char* id, int amount, int limit, unsigned price) {
  GuildShopItemData offer;
  offer.Id = id;
  ServerItem item;
  item.configId = "coin";
  item.amount = amount;
  offer.Item = item;
  offer.maxAmountToBuy = limit;
  offer.price = price;
  return offer;
}

// Holds one guild member and both offer lists on the fake transport. SetUp fills the configuration
// and the member's record, and Show then builds the lists from them, so daily and weekly stay null
// until a test calls Show.
struct GuildShop : guildtest::GuildFakeScene {
  std::shared_ptr<UserGuilData> data = Guild(GuildRoleEnum::Member);
  ShopGuildPacks* daily = nullptr;
  ShopGuildPacks* weekly = nullptr;

  void SetUp() override {
    GuildFakeScene::SetUp();
    RegisterHubTemplates();
    auto config = std::make_shared<InitUserConfigWrapper>();
    // The tests reach tiles by position, so the order matters: daily tile 0 is the coin pack and
    // weekly tile 3 is the diamond pack.
    config->shopGuild = GuildShopData{{Offer("daily_guild_coin_pack", 500, 3, 150), Offer("daily_guild_meat_pack", 20, 3, 80)},
                                      {Offer("weekly_treasure_tower_ticket", 1, 1, 150), Offer("weekly_forge_tower_ticket", 1, 1, 150),
                                       Offer("weekly_creepy_tower_ticket", 1, 1, 150), Offer("weekly_random_diamond_pack", 60, 1, 200)}};
    ConfigData::ServerConfig = config;
    auto& shop = data->memberData->shopGuild;
    // The number is how many purchases are left, while the tile shows how many were made: limit 3
    // with 1 left reads 2/3. An offer without an entry counts as having none left, so the meat
    // pack reads 3/3.
    shop.dailyItems = {{"daily_guild_coin_pack", 1}};
    shop.lastDailyItemResetTime = *engine::DateTime::Parse("2026-03-10T00:00:00Z");
    shop.weeklyItems = {{"weekly_random_diamond_pack", 1}};
    shop.lastWeeklyItemResetTime = *engine::DateTime::Parse("2026-03-05T00:00:00Z");
    // Exactly the price of the coin pack, which puts the affordable case on its boundary. The
    // weekly diamond pack at 200 is beyond this balance.
    data->memberData->contributionPoint = 150;
  }
  // Must run after SetUp, since the lists are built from the shared member data and the server
  // configuration.
  void Show() {
    h.SetWallClock(kNow.AddSeconds(-0.5));  // the lists read the clock a frame or two later
    root = engine::GameObject::Create("ShopLists");
    dailyRoot = engine::GameObject::Create("Daily", &root->transform());
    weeklyRoot = engine::GameObject::Create("Weekly", &root->transform());
    // Both lists are built in one call under separate roots. ListUnder then finds each again by
    // its root and the daily flag, true for daily and false for weekly.
    ShopGuildPacks::ShowGuildLists(dailyRoot, weeklyRoot, data);
    daily = ShopGuildPacks::ListUnder(*dailyRoot, true);
    weekly = ShopGuildPacks::ListUnder(*weeklyRoot, false);
    h.RunFrames(2);
  }
  engine::GameObject* root = nullptr;
  engine::GameObject* dailyRoot = nullptr;
  engine::GameObject* weeklyRoot = nullptr;
};

// From 24 hours up the text has days and hours and drops the smaller parts, so 53h9m reads 2d5h.
// Below that it has hours, minutes and seconds without leading zeros. Exactly 24 hours already
// takes the day form.
TEST(GuildShopCountdown, DaysAndHoursFromOneDayElseTheClockStoppingAtZero) {
  using engine::TimeSpan;
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromHours(2 * 24 + 5) + TimeSpan::FromMinutes(9), "Refresh Time: 2d5h"},
      {TimeSpan::FromHours(3) + TimeSpan::FromMinutes(4) + TimeSpan::FromSeconds(5), "Refresh Time: 3h4m5s"},
      {TimeSpan::FromHours(24), "Refresh Time: 1d0h"},
      {TimeSpan(), "Refresh Time: 0h0m0s"},
      {TimeSpan::FromSeconds(-75), "Refresh Time: 0h0m0s"},  // past the reset it waits at zero
  };
  for (const auto& [left, text] : cases) EXPECT_EQ(ShopGuildPacks::RefreshText(left), text);
}

TEST_F(GuildShop, TilesShowLimitsPricesAndTheCatalogueNames) {
  Show();
  ASSERT_NE(daily, nullptr);
  ASSERT_NE(weekly, nullptr);
  // Asserted, not just expected, because the lines below index into this vector.
  ASSERT_EQ(daily->dailyPackUIs.size(), 2u);
  GuildPackUI& coin = *daily->dailyPackUIs[0];
  EXPECT_EQ(coin.ConfigId(), "daily_guild_coin_pack");
  EXPECT_EQ(coin.txtBuyLimit->text(), "2/3");
  EXPECT_EQ(daily->dailyPackUIs[1]->txtBuyLimit->text(), "3/3") << "no entry: fully bought";
  EXPECT_EQ(coin.txtName->text(), "Guild Coins");
  EXPECT_EQ(coin.txtQuantity->text(), "x500");
  EXPECT_EQ(coin.txtPrice->text(), "x150");
  EXPECT_EQ(coin.txtPrice->color(), (engine::Color{1, 1, 1, 1})) << "150 points pay 150";
  // One point short of the price of 150 turns the price red.
  coin.UpdatePointOnly(149);
  EXPECT_EQ(coin.txtPrice->color(), (engine::Color{1, 0, 0, 1}));
  // Being short of points changes the colour but leaves the button usable, so a purchase can still
  // be sent and the server has to settle it.
  EXPECT_TRUE(coin.buyButton->interactable());
  EXPECT_EQ(daily->GetItemName("nope"), "");

  // The daily period ends one day after its last reset: from 20:55:55 to midnight is 3h4m5s.
  EXPECT_EQ(daily->timerTxt->text(), "Refresh Time: 3h4m5s");
  // The weekly period is seven days from its last reset. More than a day remains, so the minutes
  // are dropped.
  EXPECT_EQ(weekly->timerTxt->text(), "Refresh Time: 1d3h");
}

TEST_F(GuildShop, APurchaseUpdatesTheListAndShowsWhatWasBought) {
  Show();
  // The answer carries the whole new shop state: no points, no diamond pack left to buy, and 40
  // gems rolled for the pack.
  const char* bought = R"({"code":20000,"data":{"code":20000,"contributionPoint":0,"rewardGemPack":40,)"
                       R"("shopGuild":{"dailyItems":[{"itemId":"daily_guild_coin_pack","amountToBuyLeft":1}],)"
                       R"("lastDailyItemResetTime":"2026-03-10T00:00:00Z","weeklyItems":[{"itemId":"weekly_random_diamond_pack","amountToBuyLeft":0}],)"
                       R"("lastWeeklyItemResetTime":"2026-03-05T00:00:00Z"}}})";
  fake->Respond(Path(ApiTypes::GuildBuyShopItem), 200, bought);
  // This pack costs 200 and the member has 150, yet the tap below still sends the request. The
  // outcome is whatever the prepared reply says.
  GuildPackUI& gems = *weekly->dailyPackUIs[3];
  Tap(gems.buyButton);
  h.RunFor(1.0);
  // The request names the offer and its list but neither price nor points.
  EXPECT_EQ(LastBody(ApiTypes::GuildBuyShopItem), R"({"ItemId":"weekly_random_diamond_pack","IsDaily":false})");
  EXPECT_EQ(gems.txtBuyLimit->text(), "1/1");
  // The weekly list repaints all its prices against the new balance, so a tile that was not bought
  // changes colour too: 150 is more than 0.
  EXPECT_EQ(weekly->dailyPackUIs[0]->txtPrice->color(), (engine::Color{1, 0, 0, 1})) << "0 points left";
  // The daily tile keeps its old colour although the shared balance is already 0, because a
  // purchase repaints the list it was made in.
  EXPECT_EQ(daily->dailyPackUIs[0]->txtPrice->color(), (engine::Color{1, 1, 1, 1})) << "the other list waits";
  EXPECT_EQ(data->memberData->contributionPoint, 0);
  auto* popup = hud->GetActivePanel<ShopRewardPanel>();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> tiles;
  for (ShopRewardInfoUI* tile : popup->gameObject().GetComponentsInChildren<ShopRewardInfoUI>(false))
    tiles.push_back(tile->_amountTxt->text());
  // One tile for the 40 gems from the reply, not the 60 configured for the offer.
  EXPECT_EQ(tiles, (std::vector<std::string>{"x40"}));
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), 0) << "shown only: the server's wallet is the truth";
}

TEST_F(GuildShop, ARefusedPurchaseChangesNothing) {
  Show();
  // The transfer itself succeeds with status 200. The refusal is in the code field of the body, so
  // that field has to decide the outcome.
  fake->Respond(Path(ApiTypes::GuildBuyShopItem), 200, R"({"code":40002,"message":"Not enough points","data":null})");
  Tap(daily->dailyPackUIs[0]->buyButton);
  h.RunFor(1.0);
  EXPECT_EQ(daily->dailyPackUIs[0]->txtBuyLimit->text(), "2/3");
  EXPECT_EQ(data->memberData->contributionPoint, 150);
  EXPECT_EQ(hud->GetActivePanel<ShopRewardPanel>(), nullptr);
}

TEST_F(GuildShop, TapsWhileABuyIsOutOrHeldBackAreIgnoredAndTheNextBuyWaitsOutTheGuard) {
  Show();
  // The reply leaves 150 points and three coin packs to buy, so neither balance nor limit stands
  // in the way of the second purchase.
  const char* bought = R"({"code":20000,"data":{"code":20000,"contributionPoint":150,"rewardGemPack":0,)"
                       R"("shopGuild":{"dailyItems":[{"itemId":"daily_guild_coin_pack","amountToBuyLeft":3}],)"
                       R"("lastDailyItemResetTime":"2026-03-10T00:00:00Z","weeklyItems":[],)"
                       R"("lastWeeklyItemResetTime":"2026-03-05T00:00:00Z"}}})";
  // The first answer is held until ReleaseHeld, which keeps that purchase open for as long as the
  // test needs. Later purchases get the standing answer set on the next line.
  fake->Respond(Path(ApiTypes::GuildBuyShopItem), 200, bought, engine::FakeTransport::kHoldForever);
  fake->RespondAlways(Path(ApiTypes::GuildBuyShopItem), 200, bought);
  GuildPackUI& coin = *daily->dailyPackUIs[0];
  Tap(coin.buyButton);
  Tap(coin.buyButton);  // while the first is out
  EXPECT_EQ(Sent(ApiTypes::GuildBuyShopItem), 1u);
  fake->ReleaseHeld();
  ASSERT_TRUE(h.RunUntil([&] { return !daily->Buying(); }, 5.0));
  hud->Hide<ShopRewardPanel>();
  // At once after the answer, inside the backend's interval between two purchases: held back, then sent.
  Tap(coin.buyButton);
  // Buying also covers the wait before sending. It is already true here while the request count is
  // still 1.
  EXPECT_TRUE(daily->Buying());
  EXPECT_EQ(Sent(ApiTypes::GuildBuyShopItem), 1u);
  Tap(coin.buyButton);  // while held back
  ASSERT_TRUE(h.RunUntil([&] { return !daily->Buying(); }, 5.0));
  h.RunFor(1.0);
  // Four taps make two requests: the first tap and the one that was held back. The taps made while
  // Buying was true were dropped, not queued.
  EXPECT_EQ(Sent(ApiTypes::GuildBuyShopItem), 2u);
  EXPECT_FALSE(hud->IsShowingPanel<ShowMessagePanel>()) << "no refusal of its own";
}

}  // namespace
