// The dungeon towers: tiles, the detail view's floors and preview, tickets with the daily top-up, the sweep and
// entering a floor.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "items/CurrencyExt.h"
#include "items/Dungeon/DungeonModeUI.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Dungeon/DungeonSimpleReward.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "scenes/GameScenes.h"
#include "templates/HubTemplates.h"
#include "templates/InventoryTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// This one instant sets the wall clock in SetUp and also stamps every mode's lastResetTicket. With
// both equal, no top-up is due, so a test keeps the ticket count it writes until it moves the
// clock past midnight itself.
const DateTime kMorning(2026, 12, 27, 9, 0, 0, DateTimeKind::Utc);

// The reward list of a successful sweep. Its 60 hammers are what the wallet must hold afterwards,
// since the fixture's storage starts without any.
constexpr const char* kSwept =
    R"({"code":20000,"message":"ok","data":[{"id":"r1","configId":"hammer","type":0,"amount":60}]})";
// This body is served with HTTP status 200, so the refusal can be told from a success only by the
// code inside the JSON.
constexpr const char* kRefused = R"({"code":40002,"message":"Not enough dungeon tickets","data":null})";

// Tests change the live PlayerData storage through Mode(), open the real panel through the HUD,
// and read labels and buttons from it. Two ends are replaced: web requests go to the fake
// transport, and started battles land in `starts` instead of running.
struct Dungeons : ::testing::Test {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake;
  HUDSystem* hud = nullptr;
  std::vector<BattleInfo> starts;

  void SetUp() override {
    fake = engine::FakeTransport::Install();
    h.SetWallClock(kMorning);
    RegisterGameScenes();
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    RegisterInventoryTemplates();
    engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->dungeon = std::make_shared<PlayerDungeon>();
    // Each mode gets two tickets. The journey length is the number of floors: 30 for Treasure,
    // which gives the "30" in the labels and the point where entering stops, and 5 for the other
    // two.
    for (DungeonType type : {DungeonType::Treasure, DungeonType::Forge, DungeonType::Creepy}) {
      JourneyConfigEntity journey;
      journey.days.resize(type == DungeonType::Treasure ? 30 : 5);
      GameData::DictDungeonJourneyConfig.insert_or_assign(type, journey);
      PlayerDungeonMode& mode = PlayerData::storageData->dungeon->GetMode(type);
      mode.numberTicket = 2;
      mode.lastResetTicket = kMorning;
    }
    EncounterDifficultData encounters;
    // The reward of floor index 0, which the preview test grows from. Exp has amount -1, and that
    // value must come through unchanged at each tested floor rather than be scaled like the
    // others.
    encounters.reward = {{RewardType::Gold, 200}, {RewardType::Gem, 10},   {RewardType::Energy, 5},
                         {RewardType::Hammer, 10}, {RewardType::Meat, 30}, {RewardType::Exp, -1}};
    GameData::DictDungeonBattleEncounters.insert_or_assign(DungeonType::Treasure, encounters);
    auto* energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
    energy->storageData = PlayerData::storageData;
    // The starter records the battle info and reports that nothing was started, so a test can
    // inspect what would be played without loading a battle. It captures the fixture, which is why
    // TearDown has to take it out again.
    EnergyManager::SetAdventureStarter([this](BattleInfo info) -> engine::Task<EnergyManager::StartResult> {
      starts.push_back(info);
      co_return EnergyManager::StartResult{false, nullptr};
    });
    hud = CreateHud();
    AddInventoryPanelSources(*hud);
  }
  // The starter is static and holds a pointer to this fixture. Left in place, it would outlive the
  // fixture and a later start would write into a destroyed vector.
  void TearDown() override { EnergyManager::SetAdventureStarter(nullptr); }

  // Returns a reference into the stored dungeon data, so an assignment such as
  // `Mode().numberTicket = 0` changes what the panels read.
  PlayerDungeonMode& Mode(DungeonType type = DungeonType::Treasure) {
    return PlayerData::storageData->dungeon->GetMode(type);
  }
  // The two frames let the panel finish opening before a test reads its labels. A null result is
  // passed on, so callers assert on it before using the panel.
  DungeonPanel* Open() {
    auto* panel = hud->Show<DungeonPanel>(ShowType::KeepCurrent, true);
    h.RunFrames(2);
    return panel;
  }
  EnterDungeonUI& Detail(DungeonPanel& panel) { return *panel._enterDungeonUI; }
};

// Amounts depend on the number of floors won. Gold gains 100 and hammers and meat gain 50 per
// floor: at index 4 that is 200 + 400 = 600, 10 + 200 = 210 and 30 + 200 = 230.
TEST_F(Dungeons, ThePreviewGrowsWithTheFloorsWon) {
  struct Case {
    int d;
    std::vector<int> amounts;  // gold, gem, energy, hammer, meat, other
  };
  // Indexes 4 and 5 sit on either side of a step: gems and energy still have their base values at
  // 4, rise to 15 and 10 at 5, and reach 30 and 25 at 10.
  const Case cases[] = {{0, {200, 10, 5, 10, 30, -1}},
                        {4, {600, 10, 5, 210, 230, -1}},
                        {5, {700, 15, 10, 260, 280, -1}},
                        {10, {1200, 30, 25, 510, 530, -1}}};
  for (const Case& c : cases) {
    Mode().currentDayIndex = c.d;
    const auto rewards = DungeonPanel::GetRewardDatas(DungeonType::Treasure);
    // A fatal check, because the loop below indexes the expected amounts by the size of the
    // returned list.
    ASSERT_EQ(rewards.size(), c.amounts.size());
    for (std::size_t i = 0; i < rewards.size(); ++i) EXPECT_EQ(static_cast<int>(rewards[i].amount), c.amounts[i]) << c.d;
  }
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Mode().currentDayIndex = 4;
  Detail(*panel).Show(DungeonType::Treasure);
  const auto& tiles = Detail(*panel)._rewardUIs;
  // Six rewards are configured but the detail view has four tiles. Tiles 0 and 3 show the entries
  // at the same positions, gold and hammers.
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[0]->_amount->text(), "x600");
  EXPECT_EQ(tiles[3]->_amount->text(), "x210");
  DungeonSimpleReward& tile = *tiles[0];
  // A tile given no reward shows a question mark instead of the -1.
  tile.Setup(std::nullopt, -1);
  EXPECT_EQ(tile._amount->text(), "?");
}

// The tile label joins the journey length and the next floor, hence "30-1". Pressing the tile
// opens the detail view only when a ticket is left.
TEST_F(Dungeons, TilesShowFloorsThenTheNextFloorAndNeedATicket) {
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->_modeUIs.size(), 3u);
  DungeonModeUI& treasure = *panel->_modeUIs[0];
  EXPECT_EQ(treasure._dayCountTxt->text(), "30-1");
  EXPECT_EQ(treasure._titleTxt->text(), "Dungeon - Treasure");
  EXPECT_EQ(treasure._ticketTxt->text(), "2");
  EXPECT_FALSE(Detail(*panel).gameObject().activeSelf());
  // Zero and a negative count must both keep the detail view closed, so the check cannot be a
  // plain comparison with zero.
  for (int tickets : {0, -1}) {
    Mode().numberTicket = tickets;
    treasure._button->Press();
    EXPECT_FALSE(Detail(*panel).gameObject().activeSelf()) << tickets;
  }
  // One ticket is enough. The detail view writes the count against the daily two, while the tile
  // shows the bare count.
  Mode().numberTicket = 1;
  treasure._button->Press();
  EXPECT_TRUE(Detail(*panel).gameObject().activeSelf());
  EXPECT_EQ(Detail(*panel)._titleTxt->text(), "Dungeon - Treasure");
  EXPECT_EQ(Detail(*panel)._ticketTxt->text(), "1/2");
}

// The stored index counts floors won, so the last won floor has that number and the next one is a
// floor higher. Sweeping needs an index of at least 1, entering one below the journey length.
TEST_F(Dungeons, SweepNeedsAWonFloorAndEnterAFloorLeft) {
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EnterDungeonUI& view = Detail(*panel);
  struct Case {
    int d;
    bool sweep, enter;
    const char* sweepTxt;
    const char* floorTxt;
  };
  // The last row is the finished tower: with all 30 floors won the enter button is hidden, yet the
  // label still reads "Floor 31".
  const Case cases[] = {{0, false, true, "Sweep\nFloor 0", "Floor 1"}, {3, true, true, "Sweep\nFloor 3", "Floor 4"},
                        {30, true, false, "Sweep\nFloor 30", "Floor 31"}};
  for (const Case& c : cases) {
    Mode().currentDayIndex = c.d;
    view.Show(DungeonType::Treasure);
    EXPECT_EQ(view._previousDayBtn->gameObject().activeSelf(), c.sweep) << c.d;
    EXPECT_EQ(view._nextDayBtn->gameObject().activeSelf(), c.enter) << c.d;
    EXPECT_EQ(view._previousDayTxt->text(), c.sweepTxt);
    EXPECT_EQ(view._floorTxt->text(), c.floorTxt);
    EXPECT_EQ(view._dayCountTxt->text(), "30");
  }
  // The label counts from one and the battle info from zero: with three floors won the player sees
  // "Floor 4" and the battle receives index 3.
  Mode().currentDayIndex = 3;
  view.Show(DungeonType::Treasure);
  view._nextDayBtn->Press();
  h.RunFrames(2);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].IsDungeon());
  EXPECT_EQ(starts[0].DungeonPlayingDayIndex(), 3);
  EXPECT_EQ(starts[0].DungeonType(), DungeonType::Treasure);
  // Without a ticket, or with a negative floor, no floor starts.
  view.EnterDungeon(DungeonType::Treasure, -1);
  // The ticket is taken away after Show, so the press itself has to look at the current count. The
  // single start recorded earlier must remain the only one.
  Mode().numberTicket = 0;
  view._nextDayBtn->Press();
  h.RunFrames(2);
  EXPECT_EQ(starts.size(), 1u);
}

// A top-up raises a mode to two tickets and never takes any away: Treasure goes from 1 to 2, while
// Forge with 3 and Creepy with 5 keep theirs.
TEST_F(Dungeons, TicketsAreToppedUpAfterUtcMidnight) {
  Mode(DungeonType::Treasure).numberTicket = 1;
  Mode(DungeonType::Forge).numberTicket = 3;
  Mode(DungeonType::Creepy).numberTicket = 5;
  EXPECT_EQ(DungeonPanel::GetTicketCount(DungeonType::Treasure), 1);
  // Only 15 hours and one second have passed since the last reset. The top-up must therefore
  // follow the change of the UTC date and not a full 24 hours.
  h.SetWallClock(DateTime(2026, 12, 28, 0, 0, 1, DateTimeKind::Utc));
  EXPECT_EQ(DungeonPanel::GetTicketCount(DungeonType::Treasure), 2);
  EXPECT_EQ(DungeonPanel::GetTicketCount(DungeonType::Forge), 3);
  // A mode that already had enough tickets keeps its old reset time, so reading the count leaves
  // its record untouched.
  EXPECT_EQ(Mode(DungeonType::Forge).lastResetTicket, kMorning);
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  Detail(*panel).Show(DungeonType::Creepy);
  // The count may be larger than the daily amount and is shown as it is, not cut down to two.
  EXPECT_EQ(Detail(*panel)._ticketTxt->text(), "5/2");
}

// The ticket and the rewards are booked when the answer arrives, and until then a second press is
// ignored.
TEST_F(Dungeons, ASweepCreditsAndSpendsOneTicketWithOneRequestInFlight) {
  Mode().currentDayIndex = 2;
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EnterDungeonUI& view = Detail(*panel);
  view.Show(DungeonType::Treasure);
  fake->Respond("sweep-dungeon", 200, kSwept, 3);
  // Both presses come before any frame has run, so the answer cannot be in yet. One request in the
  // list afterwards proves that the second press was dropped.
  view._previousDayBtn->Press();
  view._previousDayBtn->Press();
  EXPECT_TRUE(view.Sweeping());
  h.RunFrames(8);
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->requests()[0].body(), R"({"adventureType":0,"amountSweep":1})");
  EXPECT_FALSE(view.Sweeping());
  // The ticket count goes from 2 to 1 and has to show in both places: in the open detail view and
  // on the tile in the panel behind it.
  EXPECT_EQ(Mode().numberTicket, 1);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::hammer), 60);
  EXPECT_EQ(view._ticketTxt->text(), "1/2");
  EXPECT_EQ(panel->_modeUIs[0]->_ticketTxt->text(), "1");
  // Sweeping repeats a floor already won, so the next floor stays at 3 with two floors won.
  EXPECT_EQ(view._floorTxt->text(), "Floor 3");
}

// A clear refusal is told apart from a lost answer. After a lost answer the server may have acted,
// so the user data is read again, and the message depends on whether that reload succeeded.
TEST_F(Dungeons, ARefusedOrFailedSweepSpendsNothingAndTellsThePlayer) {
  Mode().currentDayIndex = 2;
  DungeonPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EnterDungeonUI& view = Detail(*panel);
  view.Show(DungeonType::Treasure);
  struct Case {
    long status;
    const char* body;
    const char* userReply;  // the reload of game/user after a lost answer; nullptr: the server is not reached
    const char* told;
  };
  const Case cases[] = {
      {200, kRefused, nullptr, EnterDungeonUI::kSweepFailMessage},
      {500, "oops", nullptr, EnterDungeonUI::kSweepLostUnreloadedMessage},
      // A success without its rewards: the server may have swept, so the wallet is read again.
      {200, R"({"code":20000,"message":"ok","data":null})",
       R"({"code":20000,"message":"ok","data":{"dataStorage":{"currencies":{"hammer":7}}}})",
       EnterDungeonUI::kSweepLostMessage},
  };
  // The cases share one view. Each must leave Sweeping() false, otherwise the next call would be
  // ignored and its message never appear.
  for (const Case& c : cases) {
    fake->Respond("sweep-dungeon", c.status, c.body);
    if (c.userReply) fake->Respond("game/user", 200, c.userReply);
    view.SweepPreviousDayReward();
    h.RunFrames(8);
    // Both tickets must still be there in all three cases. In the last one the reload brings
    // currencies but no dungeon data, so it must not disturb the count either.
    EXPECT_EQ(Mode().numberTicket, 2) << c.body;
    EXPECT_FALSE(view.Sweeping());
    ShowMessagePanel* box = hud->GetActivePanel<ShowMessagePanel>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->txtMessage->text(), c.told) << c.body;
  }
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::hammer), 7) << "the wallet as the server has it after the lost answer";
  // No ticket: nothing is sent.
  fake->ClearRequests();
  // The recorded requests were cleared just before, so an empty list at the end speaks for this
  // one call.
  Mode().numberTicket = 0;
  view.SweepPreviousDayReward();
  h.RunFrames(3);
  EXPECT_TRUE(fake->requests().empty());
}

}  // namespace

namespace {

// Closing takes the panel off the HUD's stack but keeps the object, and opening it again must
// return the same pointer. A second copy would leave some labels belonging to a screen nobody
// sees.
TEST_F(Dungeons, BackClosesThroughThePanelManagerAndTheNextOpeningReusesTheScreen) {
  DungeonPanel* first = Open();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->_backBtn);
  first->_backBtn->Press();
  h.RunFrames(3);
  EXPECT_FALSE(hud->IsShowingPanel<DungeonPanel>());
  // Checks the stack itself in addition to IsShowingPanel, since a panel could be hidden and still
  // be listed there.
  for (const auto& stacked : hud->panels) EXPECT_NE(stacked.get(), first) << "off the panel manager's stack";
  DungeonPanel* again = Open();
  EXPECT_EQ(again, first) << "one dungeon screen, so a sweep updates the ticket label that is shown";
}

}  // namespace
