// Inventory, forge, dungeon and quest screens against the stand-in server: two items dismantled, one forged, a won
// floor swept, a quest and a milestone claimed; the balances, the inventory and the request log agree.
#include <gtest/gtest.h>

#include <fmt/chrono.h>

#include <chrono>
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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "items/CurrencyExt.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanel.h"
#include "items/Forge/ForgePanelForge.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Inventory/InventoryRecycleZone.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"
#include "fixture_copy.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;
namespace fs = std::filesystem;

// The stand-in's fixtures with the treasure tower's first floor already won and a ring with two sub lines to forge.
fs::path FixturesWithAWonFloor(const fs::path& dir) {
  // The copy is edited before the server reads it, so the shared fixtures stay as they are for
  // other tests.
  pallowin::testing::CopyFixtures(dir, [](json& player) {
    player["dataStorage"]["userDungeonData"]["modes"][0]["currentDayIndex"] = 1;
    // Topped up today, so the sweep's spend is not topped up again on the next read.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    player["dataStorage"]["userDungeonData"]["modes"][0]["lastResetTicket"] =
        fmt::format("{:%Y-%m-%d}T00:00:00Z", std::chrono::sys_days(today));
    // A copy of the second item, the armour, under a new id. It therefore keeps the armour's main
    // stat, which the forge check relies on. It is unworn and belongs to no slot.
    json ring = player["equipment"][1];
    ring["id"] = "item-ring-1";
    ring["isEquipped"] = false;
    ring["heroSlot"] = nullptr;
    ring["itemRarity"] = 1;
    // Two sub lines with different stat types, so the forge has more than the main stat to roll.
    ring["subStats"] = json::array({{{"statType", 3}, {"statValue", 2.0}}, {{"statType", 5}, {"statValue", 1.0}}});
    player["equipment"].push_back(ring);
  });
  fs::remove(dir / "gear.json");  // only the player record's items, so the flow knows every item it sees
  return dir;
}

// Opens the screens in the running program and presses their buttons directly, then compares the
// local data with the server's state and request log. The steps of the flow build on each other:
// the dismantling leaves the ring as the single item, which the forge then picks.
class InventoryFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start(0);
    pallowin::testing::StartProgramAgainst(h, server);
  }
  void TearDown() override {
    // Removed before the server stops, so nothing the program still wants to send goes to it.
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }
  // Static because it runs while the fixture is still being constructed, to give the server its
  // options.
  static pallowin::devserver::DevServerOptions Options(const fs::path& data) {
    pallowin::devserver::DevServerOptions options;
    options.fixturesDir = FixturesWithAWonFloor(data / "fixtures");
    return options;
  }
  static bool AtHome() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "Home" && MainContext::loadedData();
  }
  json Storage() { return json::parse(server.StateJson())["player"]["dataStorage"]; }
  json Player() { return json::parse(server.StateJson())["player"]; }
  // The lambda stores the panel on each try, so null comes back if none was there by the last one.
  // A popup left open by an earlier step would be returned at once, which is why ClosePopup has to
  // follow each step that shows one and is followed by another.
  ShopRewardPanel* WaitForPopup() {
    ShopRewardPanel* popup = nullptr;
    h.RunUntil([&] { return (popup = HUDSystem::Instance()->GetActivePanel<ShopRewardPanel>()) != nullptr &&
                            popup->gameObject().activeInHierarchy(); }, 10.0);
    return popup;
  }
  void ClosePopup() {
    HUDSystem::Instance()->Hide<ShopRewardPanel>();
    // Gives the program two frames to take the popup down before the next step begins.
    h.RunFrames(2);
  }

  engine::testing::Harness h;
  // Must stay below h: its initialiser asks the harness for the data path and writes the fixtures
  // there.
  pallowin::devserver::DevServer server{Options(h.dataPath())};
};

TEST_F(InventoryFlow, DismantleSweepAndClaimsAgreeWithTheServer) {
  ASSERT_TRUE(h.RunUntil(AtHome, 30.0));
  HUDSystem* hud = HUDSystem::Instance();

  // Dismantle the two first items, the worn one too.
  ASSERT_EQ(PlayerData::storageData->listPlayerItems.size(), 3u);
  auto* inventory = hud->Show<InventoryPanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(inventory, nullptr);
  h.RunFrames(2);
  inventory->OpenTab(2);
  inventory->OnRecycleBtnPressed();
  InventoryRecycleZone& zone = *inventory->_recycleZone;
  // The sword, the armour and the added ring are offered, the worn ones included.
  ASSERT_EQ(zone._bottomItems.size(), 3u);
  // A chosen item leaves this list, so the armour moves up to index 0 and the same line pressed
  // twice picks sword, then armour. The request body below confirms the pair and its order.
  zone._bottomItems[0]->_button->Press();
  zone._bottomItems[0]->_button->Press();
  zone.RecycleBtnPressed();
  ASSERT_NE(WaitForPopup(), nullptr);
  // The popup can be up while the recycling is still finishing, so the items are counted after it
  // has ended.
  ASSERT_TRUE(h.RunUntil([&] { return !zone.Recycling(); }, 5.0));
  ASSERT_EQ(PlayerData::storageData->listPlayerItems.size(), 1u);
  EXPECT_TRUE(PlayerData::storageData->listPlayerItems.contains("item-ring-1"));
  ASSERT_EQ(Player()["equipment"].size(), 1u);
  const long long hammers = Storage()["currencies"]["hammer"].get<long long>();
  EXPECT_EQ(hammers, 502);  // 500 + one per common item
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::hammer), hammers);
  ASSERT_EQ(server.RequestsTo("/api/pallowin/equip/disintegrate-multiple").size(), 1u);
  // One request carries both items, compared as text in the order they were chosen.
  EXPECT_EQ(server.RequestsTo("/api/pallowin/equip/disintegrate-multiple")[0].body,
            R"([{"userItemId":"item-sword-1","amount":1},{"userItemId":"item-armor-1","amount":1}])");
  ClosePopup();
  hud->Hide<InventoryPanel>();

  // Forge the ring once with a blue stone.
  auto* forge = hud->Show<ForgePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(forge, nullptr);
  h.RunFrames(2);
  // The fixtures hold three blue stones. One forge uses one, so the count, its label and the
  // server's entry all have to read 2 afterwards.
  ASSERT_EQ(ForgeHelper::Amount(EStoneType::blue_stone), 3);
  EXPECT_EQ(forge->_stoneCountTxts[0]->text(), "3");
  // The stone is chosen first, then the item list is opened, and firstSelectableItem is asked for
  // after that, since the list has to be filled by then.
  forge->blueForgeBtn->Press();
  forge->_choseEquipmentBtn->Press();
  ASSERT_NE(forge->firstSelectableItem(), nullptr);
  forge->firstSelectableItem()->Press();
  ForgePanelForge& forgeView = *forge->_forgeZone;
  forgeView.forgeBtn->Press();
  // The new values come from the server, so the result is read after the roll has ended.
  ASSERT_TRUE(h.RunUntil([&] { return !forgeView.Forging(); }, 5.0));
  EXPECT_TRUE(forgeView.btnOk->gameObject().activeSelf());
  ASSERT_EQ(server.RequestsTo("/api/pallowin/equip/roll-stat-line").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/equip/roll-stat-line")[0].body,
            R"({"userEquipmentId":"item-ring-1","stoneId":"blue_stone"})");
  EXPECT_EQ(ForgeHelper::Amount(EStoneType::blue_stone), 2);
  EXPECT_EQ(forge->_stoneCountTxts[0]->text(), "2");
  // Kept in a local variable because ring below is a reference into it; a reference into
  // Player()'s temporary result would dangle.
  const json served = Player();
  for (const json& entry : served["inventory"])
    if (entry["configId"] == "blue_stone") EXPECT_EQ(entry["amount"], 2);
  const json& ring = served["equipment"][0];
  const PlayerItemData& forged = PlayerData::storageData->listPlayerItems.at("item-ring-1");
  ASSERT_EQ(forged.subStats.size(), 2u);
  EXPECT_EQ(forged.mainStats[0].statType, ItemStatTypes::MaxHP);  // the armour's main stat keeps its type
  // No fixed number is expected from a roll: the client has to hold what the server holds. The
  // JSON value is read as float, the precision of the local field.
  EXPECT_FLOAT_EQ(forged.mainStats[0].statValue, ring["mainStats"][0]["statValue"].get<float>());
  EXPECT_FLOAT_EQ(forged.subStats[1].statValue, ring["subStats"][1]["statValue"].get<float>());
  hud->Hide<ForgePanel>();
  h.RunFrames(2);

  // Sweep the won floor of the treasure tower.
  auto* dungeons = hud->Show<DungeonPanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(dungeons, nullptr);
  h.RunFrames(2);
  // Read before the sweep as the base for the checks below. With no ticket left the sweep could
  // not be tried, so the flow stops here.
  const int tickets = DungeonPanel::GetTicketCount(DungeonType::Treasure);
  ASSERT_GT(tickets, 0);
  const long long coins = Storage()["currencies"]["coin"].get<long long>();
  dungeons->OnDungeonModeChoosed(DungeonType::Treasure);
  EnterDungeonUI& view = *dungeons->_enterDungeonUI;
  // The button is there because the fixtures mark one floor as won.
  ASSERT_TRUE(view._previousDayBtn->gameObject().activeSelf());
  view._previousDayBtn->Press();
  // The sweep is under way as soon as the button is pressed. Checking this first keeps the wait
  // below from passing because nothing had started.
  ASSERT_TRUE(view.Sweeping());
  ASSERT_TRUE(h.RunUntil([&] { return !view.Sweeping(); }, 5.0));
  ASSERT_NE(WaitForPopup(), nullptr);
  // The ticket must be gone on both sides, once each.
  EXPECT_EQ(DungeonPanel::GetTicketCount(DungeonType::Treasure), tickets - 1);
  EXPECT_EQ(Storage()["userDungeonData"]["modes"][0]["numberTicket"], tickets - 1);
  EXPECT_EQ(Storage()["currencies"]["coin"].get<long long>(), coins + 300);  // 200 + 100 for one floor won
  EXPECT_EQ(server.RequestsTo("/api/pallowin/Dungeon/sweep-dungeon").size(), 1u);
  ClosePopup();
  hud->Hide<DungeonPanel>();

  // Claim the login quest and the idle quest through the screen, then the first daily milestone.
  QuestsSystem* quests = QuestsSystem::Ins();
  ASSERT_NE(quests, nullptr);
  // Gives the idle quest its progress; the login quest got its own from the sign-in. Without this
  // call the idle row would have nothing to claim.
  quests->IncrementQuestMilestone(QuestKey::ClaimIdleReward, 1);
  auto* screen = hud->Show<QuestPanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(screen, nullptr);
  h.RunFrames(2);
  for (const char* id : {"quest_first_login", "quest_idle_claim"}) {
    // Rows sit beside the sample they are made from, so its parent lists them. It is fetched anew
    // for each quest, as the first claim may have changed the rows.
    engine::Transform* rows = screen->_taskUISample->transform().parent();
    for (int i = 0; i < rows->childCount(); ++i) {
      auto* row = rows->GetChild(i)->gameObject().GetComponent<QuestTaskUI>();
      // The row is found by its quest id and not by position, and inactive ones, which may include
      // the sample, are skipped.
      if (row != nullptr && row->gameObject().activeSelf() && row->_questProgress.questId == id) row->_goBtn->Press();
    }
  }
  ASSERT_TRUE(h.RunUntil([&] { return server.RequestsTo("/api/pallowin/quest/claim-quest").size() == 2; }, 5.0));
  // Both claims together bring 20 points, which opens the first daily chest.
  EXPECT_EQ(quests->Progress()->dailyPoint, 20u);
  engine::Transform* chests = screen->_dayUI->_chestUISample->transform().parent();
  QuestSingleChestUI* first = nullptr;
  // Stops at the first active chest in child order, which is the milestone with index 0, as the
  // server's list at the end shows.
  for (int i = 0; i < chests->childCount() && first == nullptr; ++i) {
    auto* chest = chests->GetChild(i)->gameObject().GetComponent<QuestSingleChestUI>();
    if (chest != nullptr && chest->gameObject().activeSelf()) first = chest;
  }
  ASSERT_NE(first, nullptr);
  // The glow marks a chest that can be claimed, so the points have reached the screen before it is
  // pressed.
  EXPECT_TRUE(first->_glow->activeSelf());
  // Read just before the press, so the 50 gems below come from this chest and not from earlier
  // rewards.
  const int gems = CurrencyExt::Amount(CurrencyId::gem);
  first->_button->Press();
  ASSERT_NE(WaitForPopup(), nullptr);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/quest/claim-mile-stone").size(), 1u);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), gems + 50);
  // The client's gems and the server's have to end equal, so the reward is neither credited twice
  // nor just on screen.
  EXPECT_EQ(Storage()["currencies"]["gem"].get<long long>(), gems + 50);
  EXPECT_EQ(Storage()["quests"]["dailyClaimedMileStone"], json::array({0}));
}

}  // namespace
