// The shop screen's scrolling and tabs, the header without a guild, the chest tiles and zone bar, and the chest
// opening flow against a scripted server: what is counted, shown and kept.
#include <gtest/gtest.h>

#include "backend/Api/ApiExt.h"
#include "backend/Api/ApiConfigs.h"
#include "backend/Api/BackendApiService.h"
#include "backend/Records/ShopRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Data/QuestsConfig.h"
#include "items/CurrencyExt.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Shop/ShopChestTiles.h"
#include "items/Shop/ShopDailyPackUI.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/ShopTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// Reads the path from the service at call time, so it works once SetUp has created the backend.
// The plain TEST cases here do without it.
std::string Path(ApiTypes type) { return ApiExt::Service()->_apiConfigs->Find(type)->apiPath; }

// A successful answer with null data is how the server reports a player who has no guild.
constexpr const char* kNoGuild = R"({"code":20000,"message":"none","data":null})";

struct Shop : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  HUDSystem* hud = nullptr;

  // Builds the save, the templates and the HUD before the backend service. The reward popup is
  // among the extra panel sources because a successful opening or claim shows it.
  void SetUp() override {
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->shop = std::make_shared<PlayerShop>();
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterShopTemplates();
    hud = CreateHud();
    AddShopPanelSources(*hud);
    for (const char* key : {"PopupLoading", "ShowMessagePanel", "ShopRewardPanel"}) hud->AddPanelSource(key);
    h.RunFor(1.2);
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot("http://shop.test/");
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    h.RunFrames(1);
  }

  PlayerShop& Save() { return *PlayerData::storageData->shop; }

  // Appends to the list of owned server items and leaves the local chest counts in Save()
  // untouched. Calling it twice adds two entries, so a test that wants an exact number clears the
  // list first.
  void Own(EChestType type, EChestRarity rarity, int amount) {
    ServerItem chest;
    chest.type = ServerItemType::chest;
    chest.chestType = type;
    chest.chestRarity = rarity;
    chest.amount = amount;
    PlayerData::storageData->userItems.push_back(chest);
  }

  // Scripts the guild and shop answers before showing the screen, since the load starts from
  // SetData. The six frames let it finish, so tests begin with a loaded shop; the default info has
  // no free chests, choices or packs.
  ShopPanel* Open(const char* shopInfo = R"({"code":20000,"data":{"freeChests":[],"chooseCount":[],"dailyPacks":[]}})") {
    fake->Respond(Path(ApiTypes::GuildGetUserGuild), 200, kNoGuild);
    fake->Respond(Path(ApiTypes::ShopGetInfo), 200, shopInfo);
    auto* shop = hud->Show<ShopPanel>(ShowType::KeepCurrent, true);
    shop->SetData(ShopNavigation::Main, 0, nullptr);
    h.RunFrames(6);
    return shop;
  }

  std::string Message() {
    auto* box = hud->GetActivePanel<ShowMessagePanel>();
    return box ? box->txtMessage->text() : std::string();
  }
};

}  // namespace

// For 1250, (1250 - 500) / 1500 gives 0.5 and is kept. For 650 the result is 0.1, which snaps to
// 0, and for 1850 it is 0.9, which snaps to 1. Target 0 gives a negative value and ends at 0.
TEST(ShopScroll, PositionOfATargetSnapsNearTheEnds) {
  struct Case {
    float target;
    float expected;
  };
  // Content from 0 to 2000 with a 1000-high viewport: base 500, so t = (y - 500) / 1500.
  const Case cases[] = {{2000, 1}, {0, 0}, {650, 0}, {1850, 1}, {1250, 0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ShopPanel::ScrollPosition(0, 2000, 0, 1000, c.target), c.expected) << c.target;
  // Half the viewport is 500, the same as the top of the content, so the scroll range is zero and
  // the answer is 0 whatever the target.
  EXPECT_EQ(ShopPanel::ScrollPosition(0, 500, 0, 1000, 400), 0.0f);  // the base is the top: no division
}

// The values are distances. In {30, 10, 10} the tabs 1 and 2 tie and 1 wins; in {5, 50, 5} it is
// 0. An empty list has no nearest tab and gives -1.
TEST(ShopScroll, ATieLightsTheLowerTab) {
  EXPECT_EQ(ShopPanel::NearestTab({30, 10, 10}), 1);
  EXPECT_EQ(ShopPanel::NearestTab({5, 50, 5}), 0);
  EXPECT_EQ(ShopPanel::NearestTab({}), -1);
}

// The points are -1 in the code and "0" on the label, so code that needs to know whether there is
// a guild can still tell it from a guild with no points.
TEST_F(Shop, WithoutAGuildTheHeaderHasNoArrowAndNoPoints) {
  ShopPanel* shop = Open();
  ASSERT_TRUE(shop->IsDoneSetup());
  EXPECT_EQ(shop->PendingLoads(), 0);
  EXPECT_FALSE(shop->_shopNavigation->_iconArrow->gameObject().activeSelf());
  EXPECT_EQ(shop->txtContributionPoint->text(), "0");
  EXPECT_EQ(shop->ContributePoint(), -1);
  EXPECT_EQ(shop->_shopNavigation->_txtTitle->text(), "Main");
  // Without a guild, pressing the title must not open the dropdown.
  engine::testing::Pointer::Click(shop->_shopNavigation->_btnMain->gameObject());
  h.RunFrames(1);
  EXPECT_FALSE(shop->_shopNavigation->_dropdownContainer->activeSelf());
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
}

// Counts loads instead of using one flag. With a flag, the end of the first load would mark the
// screen as ready while the second was still out.
TEST_F(Shop, OverlappingLoadsKeepTheScreenLoadingUntilTheLastEnds) {
  ShopPanel* shop = Open();
  // The two delays lie on either side of the first check: after 7 frames one answer is in and the
  // other is not.
  fake->Respond(Path(ApiTypes::ShopGetInfo), 200, R"({"code":20000,"data":{}})", 4);
  fake->Respond(Path(ApiTypes::ShopGetInfo), 200, R"({"code":20000,"data":{}})", 10);
  engine::Forget(shop->ResetDataAndUI());
  engine::Forget(shop->ResetDataAndUI());
  h.RunFrames(7);
  EXPECT_FALSE(shop->IsDoneSetup());
  h.RunFrames(10);
  EXPECT_TRUE(shop->IsDoneSetup());
}

// A label for owned chests reads owned/needed: three chests give "3/1" for one opening, but ten
// openings still cost 900 because three are too few. With twelve, both labels count chests and
// both dots are lit.
TEST_F(Shop, TileLabelsFollowOwnedChestsAndTheFreeOpening) {
  struct Case {
    int owned;
    bool free;
    const char* x1;
    const char* x10;
    bool dot1, dot10;
  };
  const Case cases[] = {{0, false, "90", "900", false, false},
                        {0, true, "Free", "900", true, false},
                        {3, false, "3/1", "900", true, false},
                        {12, false, "12/1", "12/10", true, true}};
  ShopPanel* shop = Open();
  ShopChestUI* tile = shop->EquipmentGachaZone()->RareChestUI();
  // Two different sprites are assigned so that the icon check below can tell a chest price from a
  // gem price.
  tile->chestIcon = engine::Sprite{"chest"};
  tile->gemIcon = engine::Sprite{"gem"};
  for (const auto& c : cases) {
    // Without the clearing, the last row would find 3 + 12 = 15 chests.
    PlayerData::storageData->userItems.clear();
    if (c.owned > 0) Own(EChestType::item, EChestRarity::rare, c.owned);
    Save().freeChestsDatas = {{EChestType::item, EChestRarity::rare, c.free}};
    tile->Refresh();
    EXPECT_EQ(tile->_x1PriceTxt->text(), c.x1) << c.owned;
    EXPECT_EQ(tile->_x10PriceTxt->text(), c.x10) << c.owned;
    EXPECT_EQ(tile->notix1->activeSelf(), c.dot1) << c.owned;
    EXPECT_EQ(tile->notix10->activeSelf(), c.dot10) << c.owned;
    // The icon must change together with the label: gems below ten chests, the chest from ten on.
    EXPECT_EQ(tile->get10Icon->sprite() == tile->gemIcon, c.owned < 10) << c.owned;
  }
}

// The item entry is there to be ignored: the character zone must pick its own 62. With a limit of
// 50, one full round drops out and 12 remain, so the bar is filled by 12/50.
TEST_F(Shop, ZoneBarCountsTowardsTheNextChoiceAndStaysEmptyWithoutALimit) {
  ShopPanel* shop = Open();
  ShopGachaZone* zone = shop->CharacterGachaZone();
  Save().chooseCountDatas = {{EChestType::item, EChestRarity::rare, 7, 0}, {EChestType::character, EChestRarity::rare, 62, 1}};
  zone->_maxChestToClaim = 50;
  zone->Refresh();
  EXPECT_EQ(zone->_progressText->text(), "12/50");
  EXPECT_FLOAT_EQ(zone->_progressBar->fillAmount(), 12.0f / 50.0f);
  // A limit of zero must not be used as a divisor; the bar stays empty and the text reads "0/0".
  zone->_maxChestToClaim = 0;
  zone->Refresh();
  EXPECT_EQ(zone->_progressText->text(), "0/0");
  EXPECT_EQ(zone->_progressBar->fillAmount(), 0.0f);
}

// The count goes up with every load of the shop info and is not set to the number received, so two
// openings of the screen with one free chest give 2.
TEST_F(Shop, ShopInfoAddsOneLocalChestPerFreeChest) {
  Open(R"({"code":20000,"data":{"freeChests":[{"chestType":1,"chestRarity":1,"isFree":true}]}})");
  Open(R"({"code":20000,"data":{"freeChests":[{"chestType":1,"chestRarity":1,"isFree":true}]}})");
  EXPECT_EQ(Save().GetChestCount(ChestID::item_rare_chest), 2);
}

// The free opening makes a single opening possible without chests or gems, so the click does reach
// the server and the refusal is what is being tested.
TEST_F(Shop, ARefusedOpeningCountsNothing) {
  ShopPanel* shop = Open(R"({"code":20000,"data":{"freeChests":[{"chestType":1,"chestRarity":1,"isFree":true}]}})");
  // Loading the shop has already added a local chest for the free one, so the check compares with
  // this value and not with zero.
  const int local = Save().GetChestCount(ChestID::item_rare_chest);
  // The refusal is in the body's code; the HTTP status itself is 200.
  fake->Respond(Path(ApiTypes::ShopOpenChest), 200, R"({"code":400,"message":"no","data":null})");
  engine::testing::Pointer::Click(shop->EquipmentGachaZone()->RareChestUI()->_x1Btn->gameObject());
  h.RunFrames(6);
  EXPECT_EQ(Message(), ShopChestUI::kOpenFailMessage);
  EXPECT_EQ(Save().GetChestGachaTimeCount(ChestID::item_rare_chest), 0);
  EXPECT_EQ(Save().GetChestCount(ChestID::item_rare_chest), local);
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
}

// Twelve owned chests cover the ten openings. The free opening belongs to the same chest, so the
// test can also see whether the answer disturbs it.
TEST_F(Shop, TenOpeningsCountTenOnceTheServerAcceptedAndKeepAnEmptyFreeList) {
  ShopPanel* shop = Open(R"({"code":20000,"data":{"freeChests":[{"chestType":0,"chestRarity":1,"isFree":true}]}})");
  Own(EChestType::character, EChestRarity::rare, 12);
  ShopChestUI* tile = shop->CharacterGachaZone()->RareChestUI();
  tile->Refresh();
  // The delay of 3 leaves room for a check after two frames, when the request is out and nothing
  // may have been counted yet. The answer also carries an empty list of free chests.
  fake->Respond(Path(ApiTypes::ShopOpenChest), 200,
                R"({"code":20000,"data":{"receiveCurrencies":{"coin":150},"freeChests":[],"chooseCount":[]}})", 3);
  fake->RespondAlways("inventory", 200, R"({"code":20000,"data":[]})");
  engine::testing::Pointer::Click(tile->_x10Btn->gameObject());
  h.RunFrames(2);
  EXPECT_EQ(Save().GetChestGachaTimeCount(ChestID::character_rare_chest), 0);  // not before the answer
  h.RunFrames(10);
  EXPECT_EQ(Save().GetChestGachaTimeCount(ChestID::character_rare_chest), 10);
  // An empty list in the answer does not replace the stored one, so the single opening stays free.
  ASSERT_EQ(Save().freeChestsDatas.size(), 1u);
  EXPECT_TRUE(tile->IsX1FreeNow());
}

// Currency tiles come first, then items, then heroes. The three currencies with amount zero get no
// tile, so the total is three.
TEST(ShopRewards, CoinThenItemThenHero) {
  ShopOpenChestData data;
  data.receiveCurrencies = CurrenciesWrapper{150, 0, 0, 0};
  ShopChestReceiveItemData item;
  item.configId = "sword";
  item.itemRarity = ItemRarities::Legendary;
  data.receiveItems = {item};
  // One hero with default values is enough: its tile has number 1 and rarity 0.
  data.receiveCharacters.resize(1);
  const std::vector<SpriteInt> tiles = ShopChestUI::RewardTiles(data);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0].number, 150);
  // The coin tile has no rarity; the reward popup hides the frame for -1.
  EXPECT_EQ(tiles[0].rarity, -1);
  EXPECT_EQ(tiles[1].rarity, static_cast<int>(ItemRarities::Legendary));
  EXPECT_EQ(tiles[2].number, 1);
  EXPECT_EQ(tiles[2].rarity, 0);
}

TEST_F(Shop, TenOpeningsForGemsWhenFewerThanTenAreOwned) {
  ShopPanel* shop = Open();
  // No chests are owned, so the ten openings have to be paid in gems, and 2000 covers the price of
  // 900.
  PlayerData::storageData->currencies = {{CurrencyId::gem, Currency(2000)}};
  ShopChestUI* tile = shop->EquipmentGachaZone()->RareChestUI();
  tile->Refresh();
  fake->Respond(Path(ApiTypes::ShopOpenChest), 200, R"({"code":20000,"data":{"receiveCurrencies":{"coin":5}}})");
  fake->RespondAlways("inventory", 200, R"({"code":20000,"data":[]})");
  // Calls the handler directly, past the pointer. The scripted answer has no chest lists at all,
  // and the ten openings must still be counted.
  tile->OnX10BtnPressed();
  h.RunFrames(10);
  EXPECT_EQ(Save().GetChestGachaTimeCount(ChestID::item_rare_chest), 10);
}

TEST(ShopDaily, CountdownToTheNextUtcMidnight) {
  using engine::DateTime;
  // Only 0.6 seconds remain until midnight. The countdown drops the fraction, so it shows zero
  // seconds and does not round up to one.
  const DateTime late = DateTime(2026, 3, 1, 23, 59, 59, engine::DateTimeKind::Utc) + engine::TimeSpan::FromMilliseconds(400);
  EXPECT_EQ(ShopDailyPacks::CountdownText(late), "Refresh Time: 0h0m0s");
  // One second after midnight the target is already the next day, so almost a whole day is left.
  EXPECT_EQ(ShopDailyPacks::CountdownText(DateTime(2026, 3, 2, 0, 0, 1, engine::DateTimeKind::Utc)),
            "Refresh Time: 23h59m59s");
}

namespace {

// Opens the shop with the free pack claimable, claims it with an answer carrying `energy`, and returns the
// player's energy afterwards (10 before).
int ClaimWithEnergy(Shop& t, int energy) {
  ShopPanel* shop = t.Open(R"({"code":20000,"data":{"dailyPacks":[{"packId":"daily_free_pack","isCanBuy":true}]}})");
  ShopDailyPacks* zone = shop->ShopDailyPacksZone();
  EXPECT_NE(zone, nullptr);
  // Both of the first two packs are read below. The -1 cannot equal the 10 or 45 that the callers
  // expect, so giving up here still fails the test.
  if (zone == nullptr || zone->_packUIs.size() < 2) return -1;
  ShopDailyPackUI* free = zone->_packUIs[0].get();
  EXPECT_TRUE(free->_purchaseBtn->interactable());
  EXPECT_FALSE(zone->_packUIs[1]->_purchaseBtn->interactable());  // no server entry
  // Set after the shop has loaded, so the result depends on the claim alone.
  PlayerData::storageData->Energy = 10;
  t.fake->Respond(Path(ApiTypes::ShopBuyPack), 200,
                  R"({"code":20000,"data":{"dailyPacks":[{"packId":"daily_free_pack","isCanBuy":false}],"energy":)" +
                      std::to_string(energy) + "}}");
  // The claim reloads the shop afterwards, so the shop info is scripted again, now with the pack
  // used up.
  t.fake->Respond(Path(ApiTypes::ShopGetInfo), 200,
                  R"({"code":20000,"data":{"dailyPacks":[{"packId":"daily_free_pack","isCanBuy":false}]}})");
  free->OnPurchasedBtnPressed();
  t.h.RunFrames(8);
  // The pack must be closed to a second claim once the answer is in.
  EXPECT_FALSE(ShopDailyPackUI::CanPurchase("daily_free_pack"));
  EXPECT_TRUE(t.hud->IsShowingPanel<ShopRewardPanel>());
  for (const auto& r : t.fake->requests()) {
    // A free pack goes through the purchase request as well, with null in place of the store's
    // token and package name.
    if (r.url().find(Path(ApiTypes::ShopBuyPack)) != std::string::npos)
      EXPECT_EQ(r.body(), R"({"store":0,"productId":"daily_free_pack","purchaseToken":null,"packageName":null})");
  }
  return PlayerData::storageData->Energy;
}

}  // namespace

// Zero energy in the answer means no change; taking it literally would empty the player's 10.
TEST_F(Shop, DailyPackClaimWithoutEnergyKeepsTheEnergy) { EXPECT_EQ(ClaimWithEnergy(*this, 0), 10); }

// The answer holds the new total and not an addition: the result is 45, not 55.
TEST_F(Shop, DailyPackClaimWithEnergySetsIt) { EXPECT_EQ(ClaimWithEnergy(*this, 45), 45); }

// Guards against a tile that stays locked after its first opening. Two full rounds are played on
// the same tile, and each must send its own request and add one to the count.
TEST_F(Shop, ASecondOpeningOnTheSameTileIsSent) {
  ShopPanel* shop = Open();
  Own(EChestType::item, EChestRarity::rare, 5);
  ShopChestUI* tile = shop->EquipmentGachaZone()->RareChestUI();
  tile->Refresh();
  // Two openings need two answers, so this one is kept for repeated requests.
  fake->RespondAlways(Path(ApiTypes::ShopOpenChest), 200, R"({"code":20000,"data":{"receiveCurrencies":{"coin":5}}})");
  fake->RespondAlways("inventory", 200, R"({"code":20000,"data":[]})");
  // Counts over all recorded requests, so the number expected after each round is the round
  // itself.
  auto openings = [&] {
    int n = 0;
    for (const auto& r : fake->requests()) n += r.url().find(Path(ApiTypes::ShopOpenChest)) != std::string::npos;
    return n;
  };
  for (int round = 1; round <= 2; ++round) {
    engine::testing::Pointer::Click(tile->_x1Btn->gameObject());
    // Does not stop the test at once, so the checks below can still tell whether the request was
    // sent or the loading popup got stuck. The ASSERT further down ends it.
    EXPECT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ShopRewardPanel>(); }, 2.0)) << round;
    EXPECT_EQ(openings(), round);
    EXPECT_EQ(Save().GetChestGachaTimeCount(ChestID::item_rare_chest), round);
    EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
    ASSERT_TRUE(hud->IsShowingPanel<ShopRewardPanel>());
    // The popup has to be gone before the next round, or waiting for it would succeed at once on
    // the old one.
    hud->Hide<ShopRewardPanel>();
    h.RunFrames(3);
  }
}

TEST_F(Shop, AClaimLeavesTheLoadingPopupUpUntilTheShopHasReloaded) {
  ShopPanel* shop = Open(R"({"code":20000,"data":{"dailyPacks":[{"packId":"daily_free_pack","isCanBuy":true}]}})");
  ShopDailyPackUI* free = shop->ShopDailyPacksZone()->_packUIs[0].get();
  // The same body serves as the answer to the claim and to the reload after it: in both the pack
  // can no longer be claimed.
  const char* claimed = R"({"code":20000,"data":{"dailyPacks":[{"packId":"daily_free_pack","isCanBuy":false}]}})";
  fake->Respond(Path(ApiTypes::ShopBuyPack), 200, claimed);
  // The long delay holds the reload back, so the reward popup appears while the shop is still
  // loading.
  fake->Respond(Path(ApiTypes::ShopGetInfo), 200, claimed, 20);
  free->OnPurchasedBtnPressed();
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ShopRewardPanel>(); }, 3.0));
  // The next check means something only while the reload is still out, so the test stops if it has
  // already ended.
  ASSERT_EQ(shop->PendingLoads(), 1);  // the reload the claim started is on its way
  EXPECT_TRUE(hud->IsShowingPanel<PopupLoading>());
  ASSERT_TRUE(h.RunUntil([&] { return shop->IsDoneSetup(); }, 3.0));
  // The loading popup must go with the end of the reload, not with the answer to the claim.
  EXPECT_FALSE(hud->IsShowingPanel<PopupLoading>());
}
