// The shop against the stand-in server: opened from the home tab bar after sign-in, a free chest, ten chests for
// gems, the choice they earn (picked and owned) and the free daily pack; the balances, the inventory, the local
// counters, the server's choose counts and the request log agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Hub/BottomPanel.h"
#include "items/CurrencyExt.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopChestUI.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopChoosePanel.h"
#include "items/Shop/ShopDailyPackUI.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr long long kGems = 2000;
// Openings already counted towards the equipment choice: the free chest and ten more reach the next one.
constexpr long long kCountedOpenings = 39;

class ShopFlow : public ::testing::Test {
 protected:
  // The seed player with enough gems for ten openings.
  static pallowin::devserver::DevServerOptions Options(const fs::path& dir) {
    pallowin::devserver::DevServerOptions options;
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(options.fixturesDir)) {
      fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    std::ifstream in(dir / "player.json");
    json player = json::parse(in);
    player["dataStorage"]["currencies"]["gem"] = kGems;
    std::ofstream(dir / "player.json") << player.dump();
    std::ifstream shopIn(dir / "shop.json");
    json shop = json::parse(shopIn);
    for (json& c : shop["chooseCount"]) {
      if (c["type"] == 1) {
        c["count"] = kCountedOpenings;
        break;
      }
    }
    std::ofstream(dir / "shop.json") << shop.dump();
    options.fixturesDir = dir;
    return options;
  }

  void SetUp() override {
    server.Start(0);
    pallowin::testing::StartProgramAgainst(h, server);
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  bool InScene(const char* name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == name;
  }
  json State() { return json::parse(server.StateJson()); }
  long long ServerGems() { return State()["player"]["dataStorage"]["currencies"]["gem"].get<long long>(); }
  std::vector<std::string> Bodies(std::string_view path) {
    std::vector<std::string> bodies;
    for (const auto& r : server.RequestsTo(path)) bodies.push_back(r.body);
    return bodies;
  }
  // The server's choose entry of the equipment kind (the first of its type).
  json ItemChooseCount() {
    const json state = State();
    for (const json& c : state["shop"]["chooseCount"]) {
      if (c["type"] == 1) return c;
    }
    return json();
  }
  // Waits for the reward popup of an accepted action, then closes it.
  void CloseRewards(HUDSystem* hud) {
    ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ShopRewardPanel>() && !hud->IsShowingPanel<PopupLoading>(); }, 10.0));
    hud->Hide<ShopRewardPanel>();
    h.RunFrames(3);
  }
  void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::testing::Pointer::Click(button->gameObject());
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server{Options(h.dataPath() / "fixtures")};
};

TEST_F(ShopFlow, FreeChestTenForGemsTheChoiceTheyEarnAndTheDailyPack) {
  ASSERT_TRUE(h.RunUntil([this] { return InScene("Home") && MainContext::loadedData(); }, 30.0));
  HUDSystem* hud = HUDSystem::Instance();
  ASSERT_TRUE(h.RunUntil([] { return BottomPanel::Instance() != nullptr; }, 5.0));
  Tap(BottomPanel::Instance()->ShopButton());  // the home scene's own shop source
  ShopPanel* shop = nullptr;
  ASSERT_TRUE(h.RunUntil([&] {
    shop = hud->GetActivePanel<ShopPanel>();
    return shop != nullptr && shop->IsDoneSetup();
  }, 10.0));
  EXPECT_EQ(shop->ContributePoint(), -1);  // the stand-in answers "no guild"
  PlayerShop& save = *PlayerData::storageData->shop;
  const std::size_t gearBefore = PlayerData::storageData->listPlayerItems.size();

  // The seed offers a free normal equipment chest.
  ShopChestUI* normal = shop->EquipmentGachaZone()->_normalChestUI.get();
  ASSERT_TRUE(normal->IsX1FreeNow());
  EXPECT_EQ(normal->_x1PriceTxt->text(), ShopChestUI::kFreeText);
  Tap(normal->X1Btn());
  CloseRewards(hud);
  EXPECT_EQ(ServerGems(), kGems);
  EXPECT_FALSE(normal->IsX1FreeNow());
  EXPECT_EQ(save.GetChestGachaTimeCount(ChestID::item_normal_chest), 1);

  // Ten at once on the same tile: one chest is owned, so they are paid in gems.
  Tap(normal->_x10Btn.get());
  CloseRewards(hud);
  EXPECT_EQ(ServerGems(), kGems - normal->_x10Price);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), ServerGems());
  EXPECT_EQ(save.GetChestGachaTimeCount(ChestID::item_normal_chest), 11);
  EXPECT_EQ(Bodies("/api/pallowin/shop/open-chest"),
            (std::vector<std::string>{R"({"chestType":1,"chestRarity":0,"amount":1,"isInTutorial":false})",
                                      R"({"chestType":1,"chestRarity":0,"amount":10,"isInTutorial":false})"}));
  const json earned = ItemChooseCount();
  EXPECT_EQ(earned["count"], kCountedOpenings + 11);
  EXPECT_EQ(earned["canOpen"], 1);  // the kind's first entry counts every opening of the kind
  const std::size_t gearWon = State()["player"]["equipment"].size();
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.size() - gearBefore, gearWon - gearBefore);

  // The choice they earned: the first gear option, granted as a Legendary piece and reloaded into the items.
  ASSERT_TRUE(ShopPanel::CanChoose(EChestType::item));
  Tap(shop->btnItemChooseChest.get());
  ShopChoosePanel* choose = nullptr;
  ASSERT_TRUE(h.RunUntil([&] {
    choose = hud->GetActivePanel<ShopChoosePanel>();
    return choose != nullptr && !choose->lstShopChooseOption.empty() && !hud->IsShowingPanel<PopupLoading>();
  }, 10.0));
  const std::string picked = choose->lstShopChooseOption[0]->RewardConfigId();
  Tap(choose->lstShopChooseOption[0]->button.get());
  Tap(choose->btnSelect.get());
  ASSERT_TRUE(h.RunUntil([&] { return !hud->IsShowingPanel<ShopChoosePanel>() && !hud->IsShowingPanel<PopupLoading>(); }, 10.0));
  ASSERT_NE(hud->GetActivePanel<ShowMessagePanel>(), nullptr);
  EXPECT_EQ(hud->GetActivePanel<ShowMessagePanel>()->txtMessage->text(), ShopChoosePanel::kReceivedMessage);
  hud->Hide<ShowMessagePanel>();
  h.RunFrames(3);
  EXPECT_EQ(Bodies("/api/pallowin/shop/choose-item"),
            std::vector<std::string>{R"({"type":1,"configId":")" + picked + R"("})"});
  EXPECT_EQ(ItemChooseCount()["canOpen"], 0);
  const json serverGear = State()["player"]["equipment"];
  ASSERT_EQ(serverGear.size(), gearWon + 1);
  const json granted = serverGear.back();
  EXPECT_EQ(granted["configId"], picked);
  EXPECT_EQ(granted["itemRarity"], 4);
  const PlayerItemData* owned = PlayerData::storageData->listPlayerItems.TryGet(granted["id"].get<std::string>());
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->ItemId, picked);
  EXPECT_EQ(owned->rarity, ItemRarities::Legendary);
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.size(), serverGear.size());

  // The free daily pack: the catalogue's 500 coins and 10 gems, once.
  const long long gemsBeforePack = ServerGems();
  ShopDailyPackUI* daily = shop->ShopDailyPacksZone()->_packUIs[0].get();
  ASSERT_TRUE(daily->_purchaseBtn->interactable());
  daily->_purchaseBtn->onClick().Invoke();  // below the list's viewport: its handler, as a tap after scrolling
  CloseRewards(hud);
  EXPECT_EQ(ServerGems(), gemsBeforePack + 10);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), ServerGems());
  // The pack's state comes back with the shop's reload after the claim.
  EXPECT_TRUE(h.RunUntil([&] { return !daily->_purchaseBtn->interactable(); }, 10.0)) << "the pack is claimed once";
  EXPECT_EQ(Bodies("/api/pallowin/shop/buy-pack"),
            std::vector<std::string>{R"({"store":0,"productId":"daily_free_pack","purchaseToken":null,"packageName":null})"});
}

}  // namespace
