// The shop against the stand-in server: opened from the tab bar after sign-in, a free chest; the balances, the
// local counters, the server's choose counts and the request log agree.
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
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "scenes/GameSetup.h"
#include "templates/ShopTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr long long kGems = 2000;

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
    options.fixturesDir = dir;
    return options;
  }

  void SetUp() override {
    server.Start(0);
    GameSetup::RegisterAll();
    engine::CurlTransport::Options options;
    options.pollWaitMs = 2;
    engine::WebRequest::SetTransport(std::make_shared<engine::CurlTransport>(options));
    engine::Storage::SetPersistentDataPath(h.dataPath());
    LaunchOptions launch;
    launch.serverBase = server.BaseUrl();
    launch.apiRoot = server.ApiRoot();
    GameSetup::SetOptions(launch);
    engine::Prefs::SetString("TOSAgreed", "True");
    engine::SceneManager::LoadScene("Init");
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
  std::vector<std::string> OpenBodies() {
    std::vector<std::string> bodies;
    for (const auto& r : server.RequestsTo("/api/pallowin/shop/open-chest")) bodies.push_back(r.body);
    return bodies;
  }
  void Tap(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    engine::testing::Pointer::Click(button->gameObject());
  }

  engine::testing::Harness h;
  pallowin::devserver::DevServer server{Options(h.dataPath() / "fixtures")};
};

TEST_F(ShopFlow, AFreeChestFromTheTabBar) {
  ASSERT_TRUE(h.RunUntil([this] { return InScene("Home") && MainContext::loadedData(); }, 30.0));
  HUDSystem* hud = HUDSystem::Instance();
  AddShopPanelSources(*hud);
  ASSERT_TRUE(h.RunUntil([] { return BottomPanel::Instance() != nullptr; }, 5.0));
  Tap(BottomPanel::Instance()->ShopButton());
  ShopPanel* shop = nullptr;
  ASSERT_TRUE(h.RunUntil([&] {
    shop = hud->GetActivePanel<ShopPanel>();
    return shop != nullptr && shop->IsDoneSetup();
  }, 10.0));
  EXPECT_EQ(shop->ContributePoint(), -1);  // the stand-in answers "no guild"

  // The seed offers a free normal equipment chest.
  ShopChestUI* normal = shop->EquipmentGachaZone()->_normalChestUI.get();
  ASSERT_TRUE(normal->IsX1FreeNow());
  EXPECT_EQ(normal->_x1PriceTxt->text(), ShopChestUI::kFreeText);
  Tap(normal->X1Btn());
  ASSERT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<ShopRewardPanel>(); }, 10.0));
  EXPECT_EQ(ServerGems(), kGems);
  EXPECT_FALSE(normal->IsX1FreeNow());
  EXPECT_EQ(PlayerData::storageData->shop->GetChestGachaTimeCount(ChestID::item_normal_chest), 1);
  hud->Hide<ShopRewardPanel>();
  h.RunFrames(3);

  EXPECT_EQ(OpenBodies(),
            std::vector<std::string>{R"({"chestType":1,"chestRarity":0,"amount":1,"isInTutorial":false})"});
  long long itemCount = -1;
  const json state = State();
  for (const json& c : state["shop"]["chooseCount"]) {
    if (c["type"] == 1) {
      itemCount = c["count"].get<long long>();
      break;
    }
  }
  EXPECT_EQ(itemCount, 1);  // the kind's first entry counts every opening of the kind
}

}  // namespace
