// The end of a run against the stand-in server: a whole journey tapped through to the victory popup and home,
// the defeat popup opened twice at once, a report that fails before it gets through, and victory and defeat in
// each battle mode (journey, tutorial, dungeon).
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "backend/Records/JourneyRecords.h"
#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerDungeon.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Battle/MainPanel.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/RewardEndGameUI.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;

// Takes runs to their end and checks what the popup, the server and the save each make of it. A
// test calls StartJourney to get from the home screen into the run's scene, and may call PlayAs to
// turn the run into a tutorial or a dungeon. The end popup is then reached by tapping through the
// days or opened directly. Its report is awaited, and the requests received are compared with the
// popup's texts, the data in memory and, where the test goes home, the save on disk.
class RunEndFlow : public pallowin::testing::StandInGame {
 protected:
  // From "Home", Start tapped: the run's scene with its driver.
  void StartJourney() {
    // A failed assertion in this helper returns from the helper only, so the test body goes on and
    // later checks may fail as well.
    ASSERT_TRUE(h.RunUntil([] { return AtHome(); }, 30.0));
    // A hero is put in the first slot when there are no slots or the first entry is empty. Other
    // entries are left as they are.
    auto& state = *PlayerData::storageData;
    if (state.listPlayerHeroSlots.size() == 0 ||
        state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
      state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
    // Battle days fight now; this test is about the days' flow, so their waves hold no enemy and are passed over.
    for (auto& entry : GameData::DictEncounters) entry.second.enemy_list.clear();
    HUDSystem* hud = HUDSystem::Instance();
    hud->AddPanelSource("AdventurePanel");
    AdventurePanel* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
    ASSERT_NE(home, nullptr);
    // The tap below is aimed at a screen position, so a notice still lying over the button could
    // receive it.
    pallowin::testing::CloseHomeEntryNotices(h);
    engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(home->StartBtn->gameObject()));
    ASSERT_TRUE(h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0));
  }

  static PlayerStorageDataEntity Saved() {
    // The popup's changes may still be on their way to disk, so pending writes are finished before
    // the file is read.
    PlayerDataStorage::WaitForWrites();
    PlayerStorageDataEntity onDisk;
    auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
    std::string error;
    // The helper returns a value, so a fatal assertion cannot be used. A bad save is recorded as a
    // failure and a default or partly filled entity is returned.
    EXPECT_TRUE(saved.text && engine::json::TryParse(*saved.text, onDisk, error)) << error;
    return onDisk;
  }

  // The server's run becomes one of this mode, as the mode's own start would make it; the scene stays.
  void PlayAs(const BattleInfo& info) {
    bool started = false;
    // The lambda captures nothing because its temporary object is gone by the time the coroutine
    // resumes. Its parameters live in the coroutine's own frame, and the flag belongs to this
    // function, which waits for it.
    engine::Forget([](BattleInfo battle, bool* done) -> engine::Task<void> {
      co_await JourneyBackendApi::AdventureStart(battle);
      *done = true;
    }(info, &started));
    ASSERT_TRUE(h.RunUntil([&] { return started; }, 20.0));
    // The client's mode is changed after the server's run, so both describe the same battle when
    // the popup reports.
    PlayerData::battleInfo = std::make_shared<BattleInfo>(info);
  }

  // A body that is not JSON becomes a discarded value instead of throwing, so the list's size
  // still equals the number of requests.
  std::vector<nlohmann::json> BodiesTo(const char* path) const {
    std::vector<nlohmann::json> bodies;
    for (const auto& request : server.RequestsTo(path)) bodies.push_back(nlohmann::json::parse(request.body, nullptr, false));
    return bodies;
  }

  // Without dungeon data the count is 0.
  static int Tickets(DungeonType type) {
    auto& dungeon = PlayerData::storageData->dungeon;
    return dungeon ? dungeon->GetMode(type).numberTicket : 0;
  }

  // Takes the state as an argument so that the data in memory and the save read from disk are
  // measured in the same way. A state without a coin entry counts as 0.
  static long long Coins(const PlayerStorageDataEntity& state) {
    for (const auto& currency : state.currencies)
      if (currency.id == CurrencyId::coin) return currency.amount.value.ToInt64();
    return 0;
  }

};

TEST_F(RunEndFlow, WonJourneyReportsBanksTheCoinsAndGoesHome) {
  StartJourney();
  // Read after the start, because the check at the end is that finishing the run leaves energy
  // unchanged.
  const int energyAfterStart = PlayerData::storageData->Energy;
  const int level = PlayerData::storageData->JourneyLevel;
  EventsManager& run = *EventsManager::GetInstance();
  const int days = run.TotalDayInJourney();
  ASSERT_GT(days, 0);
  WinningPopup* popup = nullptr;
  engine::Button* next = MainPanel::GetInstance()->NextBtn.get();
  // The bound keeps a stuck run from looping forever: a journey of 5 days allows at most 20 taps.
  for (int step = 0; step < 4 * days && popup == nullptr; ++step) {
    // A step can go on when the popup is up, Next is enabled or a choice is ready. Waiting for
    // Next alone would stall on a day that asks for a choice.
    ASSERT_TRUE(h.RunUntil(
        [&] {
          popup = HUDSystem::Instance()->GetActivePanel<WinningPopup>();
          return popup != nullptr || next->interactable() || pallowin::testing::ReadyChoiceButton();
        },
        30.0))
        << step;
    if (popup != nullptr) break;
    // A ready choice goes before Next.
    engine::GameObject* choice = pallowin::testing::ReadyChoiceButton();
    engine::testing::Pointer::Click(choice != nullptr ? *choice : next->gameObject());
    h.RunFrames(1);
  }
  // The last permitted tap may open the popup after the loop has ended, so it is awaited once
  // more. If the loop already found it, this passes at once.
  ASSERT_TRUE(h.RunUntil([&] { return (popup = HUDSystem::Instance()->GetActivePanel<WinningPopup>()) != nullptr; }, 10.0));
  EXPECT_EQ(RunEndPopup::OpenDefeat(), nullptr) << "one popup per run";
  // The report and the reveal are tracked separately, and both must be finished before the texts
  // and requests are checked.
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled() && popup->RevealDone(); }, 20.0));
  // The level was noted before the win: a run at level 3 shows Chapter 3 although the save then
  // holds 4.
  EXPECT_EQ(popup->chapter->text(), "Chapter " + std::to_string(level)) << "written before the report";
  EXPECT_EQ(popup->conquestedDays->text(), std::to_string(days) + " Days");

  const auto ends = server.RequestsTo("/api/pallowin/journey/end");
  ASSERT_EQ(ends.size(), 1u);
  const auto body = nlohmann::json::parse(ends[0].body);
  EXPECT_EQ(body["type"], 0);
  EXPECT_EQ(body["isWinner"], true);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/start").size(), 1u);

  // Home is clicked twice in a row, and the level below must still rise by exactly one.
  engine::testing::Pointer::Click(popup->homeBtn->gameObject());
  engine::testing::Pointer::Click(popup->homeBtn->gameObject());
  ASSERT_TRUE(h.RunUntil([] { return InScene("Home"); }, 20.0));
  const PlayerStorageDataEntity onDisk = Saved();
  EXPECT_EQ(onDisk.JourneyLevel, level + 1);
  EXPECT_EQ(onDisk.Energy, energyAfterStart);
  EXPECT_EQ(onDisk.numberPlayGame, PlayerData::storageData->numberPlayGame);
}

TEST_F(RunEndFlow, SimultaneousLastDeathsOpenOneDefeatPopupThatBanksOnce) {
  StartJourney();
  // Taken before the popup opens, since opening it starts the banking.
  const long long coinsBefore = Coins(*PlayerData::storageData);
  // The tally is set directly, so the expected reward is known without playing a day.
  CollectedResourceManager::GetInstance()->collectedCoin = 40;
  // The first report gets no answer from the server (a gateway's page); the retry gets through.
  server.FailNextRequest("/api/pallowin/journey/end", 502, "<html>Bad gateway</html>");
  RunEndPopup* first = RunEndPopup::OpenDefeat();
  // While the first popup is up, a further request for either kind returns null.
  EXPECT_EQ(RunEndPopup::OpenDefeat(), nullptr);
  EXPECT_EQ(RunEndPopup::OpenVictory(), nullptr);
  ASSERT_NE(first, nullptr);
  auto* popup = dynamic_cast<LosingPopup*>(first);
  ASSERT_NE(popup, nullptr);
  // This has to be seen before waiting for the reveal, because the status line is empty again once
  // the retry has succeeded.
  ASSERT_TRUE(h.RunUntil([&] { return popup->txtReportStatus->text().find("retrying") != std::string::npos; }, 10.0));
  ASSERT_TRUE(h.RunUntil([&] { return popup->RevealDone(); }, 20.0));
  EXPECT_EQ(popup->txtReportStatus->text(), "");
  // One request got the 502 and the second got through.
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/end").size(), 2u);
  EXPECT_EQ(popup->txtDaysSurvived->text(), "Days Survived\r\n0/" + std::to_string(EventsManager::GetInstance()->TotalDayInJourney()));
  ASSERT_EQ(popup->rewardPool.size(), 1u);
  EXPECT_EQ(popup->rewardPool[0]->numberReward->text(), "40");

  engine::testing::Pointer::Click(popup->homeBtn->gameObject());
  // Calls the handler directly on top of the click, so going home is asked for twice.
  popup->OnHome();
  ASSERT_TRUE(h.RunUntil([] { return InScene("Home"); }, 20.0));
  // Starting from 100 coins the save must hold 140; banking twice would give 180.
  EXPECT_EQ(Coins(Saved()), coinsBefore + 40) << "banked once";
}

// A refusal is an answer: the defeat's and the victory's report are each sent once and the refusal is shown.
class RunEndRefusal : public RunEndFlow, public ::testing::WithParamInterface<bool> {};

// The parameter picks the popup: true opens the victory, false the defeat.
TEST_P(RunEndRefusal, ARefusedReportIsNotSentAgain) {
  StartJourney();
  // The HTTP status is 200 and the refusal is in the body's code, so the client has received an
  // answer. The 502 page in the defeat test is no such answer and is retried.
  server.FailNextRequest("/api/pallowin/journey/end", 200, R"({"code":40010,"message":"No journey in progress","data":null})");
  RunEndPopup* popup = GetParam() ? RunEndPopup::OpenVictory() : RunEndPopup::OpenDefeat();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled(); }, 20.0));
  // The extra time gives a wrongly scheduled retry the chance to arrive, so a count of 1 is not
  // just an early reading.
  h.RunFor(5.0);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/end").size(), 1u) << "an answer, even a refusal, is not retried";
  EXPECT_NE(popup->txtReportStatus->text().find("did not accept"), std::string::npos) << popup->txtReportStatus->text();
}

INSTANTIATE_TEST_SUITE_P(EndPopups, RunEndRefusal, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Victory" : "Defeat"; });

// The last field is the type number that the report to the journey's end path must carry for this
// mode.
struct ModeCase {
  const char* name;
  BattleInfo info;
  int reportedType;
};

// Other tests pick the tutorial by index 1 and the dungeon by index 2, so the order has to stay.
// The dungeon's type 1 is used for a defeat; its victory reports to another path.
const ModeCase kModes[] = {
    {"journey", BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0), 0},
    {"tutorial", BattleInfo::CreateTutorialBattle(1), 2},
    {"dungeon", BattleInfo(BattleMode::Dungeon, DungeonType::Forge, 0), 1},
};

TEST_F(RunEndFlow, DefeatInEachModeReportsALossAndBanksTheRunsCoins) {
  for (const ModeCase& mode : kModes) {
    SCOPED_TRACE(mode.name);
    // All three modes share one server, so the list is emptied to make the count of one report
    // hold for each round.
    server.ClearRequests();
    StartJourney();
    PlayAs(mode.info);
    // Level and coins are read after the mode is set and before the popup opens, so the
    // differences below come from the defeat alone.
    const int level = PlayerData::storageData->JourneyLevel;
    const long long coins = Coins(*PlayerData::storageData);
    CollectedResourceManager::GetInstance()->collectedCoin = 25;
    auto* popup = dynamic_cast<LosingPopup*>(RunEndPopup::OpenDefeat());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return popup->RevealDone(); }, 20.0));
    const auto ends = BodiesTo("/api/pallowin/journey/end");
    ASSERT_EQ(ends.size(), 1u);
    // The fallbacks are the wrong answers, -1 here and true for the winner flag, so a missing
    // field fails the check.
    EXPECT_EQ(ends[0].value("type", -1), mode.reportedType);
    EXPECT_EQ(ends[0].value("isWinner", true), false);
    // A lost dungeon is reported as the end of a run; the finish path is used for a dungeon
    // victory.
    EXPECT_TRUE(server.RequestsTo("/api/pallowin/Dungeon/finish-dungeon").empty());
    engine::testing::Pointer::Click(popup->homeBtn->gameObject());
    // Each round has to finish on the home screen, because the next one begins by waiting for it.
    ASSERT_TRUE(h.RunUntil([] { return InScene("Home"); }, 20.0));
    const PlayerStorageDataEntity onDisk = Saved();
    EXPECT_EQ(Coins(onDisk), coins + 25);
    EXPECT_EQ(onDisk.JourneyLevel, level) << "a loss never moves the journey on";
  }
}

TEST_F(RunEndFlow, TutorialVictoryReportsWithoutRaisingTheJourneyLevel) {
  StartJourney();
  PlayAs(kModes[1].info);
  // A tutorial win must leave this number as it is, whereas a won journey adds one.
  const int level = PlayerData::storageData->JourneyLevel;
  CollectedResourceManager::GetInstance()->collectedCoin = 12;
  auto* popup = dynamic_cast<WinningPopup*>(RunEndPopup::OpenVictory());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled() && popup->RevealDone(); }, 20.0));
  const auto ends = BodiesTo("/api/pallowin/journey/end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].value("type", -1), 2);
  EXPECT_EQ(ends[0].value("isWinner", false), true);
  // The size is asserted before the first entry is read, and the single reward must show the 12
  // coins set above.
  ASSERT_EQ(popup->rewardPool.size(), 1u);
  EXPECT_EQ(popup->rewardPool[0]->numberReward->text(), "12");
  EXPECT_EQ(PlayerData::storageData->JourneyLevel, level);
}

TEST_F(RunEndFlow, DungeonVictoryTheServerRefusesKeepsTheTicket) {
  StartJourney();
  // The server holds a journey, not this dungeon: the finish is refused.
  PlayerData::battleInfo = std::make_shared<BattleInfo>(kModes[2].info);
  // Tickets and coins are noted before the popup opens, so both can be shown to be untouched after
  // the refusal.
  const int tickets = Tickets(DungeonType::Forge);
  const long long coins = Coins(*PlayerData::storageData);
  auto* popup = dynamic_cast<WinningPopup*>(RunEndPopup::OpenVictory());
  ASSERT_NE(popup, nullptr);
  // Only the report is awaited, since a refused finish credits nothing to reveal.
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled(); }, 20.0));
  EXPECT_NE(popup->txtReportStatus->text().find("ticket is kept"), std::string::npos) << popup->txtReportStatus->text();
  EXPECT_EQ(Tickets(DungeonType::Forge), tickets);
  EXPECT_EQ(Coins(*PlayerData::storageData), coins) << "nothing credited";
  EXPECT_EQ(server.RequestsTo("/api/pallowin/Dungeon/finish-dungeon").size(), 1u);
  EXPECT_TRUE(server.RequestsTo("/api/pallowin/journey/end").empty()) << "a dungeon reports its finish instead";
}

TEST_F(RunEndFlow, DungeonVictorySpendsOneTicketOnceTheServerAccepted) {
  StartJourney();
  // Here the server's run is turned into the dungeon as well, which is what lets it accept the
  // finish.
  PlayAs(kModes[2].info);
  const int tickets = Tickets(DungeonType::Forge);
  // There must be a ticket to spend, or the drop by one could not be seen.
  ASSERT_GT(tickets, 0);
  const long long coins = Coins(*PlayerData::storageData);
  auto* popup = dynamic_cast<WinningPopup*>(RunEndPopup::OpenVictory());
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled() && popup->RevealDone(); }, 20.0));
  const auto finishes = BodiesTo("/api/pallowin/Dungeon/finish-dungeon");
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].value("adventureType", -1), static_cast<int>(DungeonType::Forge));
  // With 3 tickets before the victory, 2 must be left.
  EXPECT_EQ(Tickets(DungeonType::Forge), tickets - 1);
  EXPECT_FALSE(popup->rewardPool.empty()) << "the server's coins are revealed";
  EXPECT_GT(Coins(*PlayerData::storageData), coins) << "and credited";
}

}  // namespace
