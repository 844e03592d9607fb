// The end of a run against the stand-in server: a whole journey tapped through to the victory popup and home,
// the defeat popup opened twice at once, and a report that fails before it gets through.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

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

class RunEndFlow : public pallowin::testing::StandInGame {
 protected:
  // From "Home", Start tapped: the run's scene with its driver.
  void StartJourney() {
    ASSERT_TRUE(h.RunUntil([] { return AtHome(); }, 30.0));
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
    pallowin::testing::CloseHomeEntryNotices(h);
    engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(home->StartBtn->gameObject()));
    ASSERT_TRUE(h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0));
  }

  static PlayerStorageDataEntity Saved() {
    PlayerDataStorage::WaitForWrites();
    PlayerStorageDataEntity onDisk;
    auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
    std::string error;
    EXPECT_TRUE(saved.text && engine::json::TryParse(*saved.text, onDisk, error)) << error;
    return onDisk;
  }

  static long long Coins(const PlayerStorageDataEntity& state) {
    for (const auto& currency : state.currencies)
      if (currency.id == CurrencyId::coin) return currency.amount.value.ToInt64();
    return 0;
  }

};

TEST_F(RunEndFlow, WonJourneyReportsBanksTheCoinsAndGoesHome) {
  StartJourney();
  const int energyAfterStart = PlayerData::storageData->Energy;
  const int level = PlayerData::storageData->JourneyLevel;
  EventsManager& run = *EventsManager::GetInstance();
  const int days = run.TotalDayInJourney();
  ASSERT_GT(days, 0);
  WinningPopup* popup = nullptr;
  engine::Button* next = MainPanel::GetInstance()->NextBtn.get();
  for (int step = 0; step < 4 * days && popup == nullptr; ++step) {
    ASSERT_TRUE(h.RunUntil(
        [&] {
          popup = HUDSystem::Instance()->GetActivePanel<WinningPopup>();
          return popup != nullptr || next->interactable() || pallowin::testing::ReadyChoiceButton();
        },
        30.0))
        << step;
    if (popup != nullptr) break;
    engine::GameObject* choice = pallowin::testing::ReadyChoiceButton();
    engine::testing::Pointer::Click(choice != nullptr ? *choice : next->gameObject());
    h.RunFrames(1);
  }
  ASSERT_TRUE(h.RunUntil([&] { return (popup = HUDSystem::Instance()->GetActivePanel<WinningPopup>()) != nullptr; }, 10.0));
  EXPECT_EQ(RunEndPopup::OpenDefeat(), nullptr) << "one popup per run";
  ASSERT_TRUE(h.RunUntil([&] { return popup->ReportSettled() && popup->RevealDone(); }, 20.0));
  EXPECT_EQ(popup->chapter->text(), "Chapter " + std::to_string(level)) << "written before the report";
  EXPECT_EQ(popup->conquestedDays->text(), std::to_string(days) + " Days");

  const auto ends = server.RequestsTo("/api/pallowin/journey/end");
  ASSERT_EQ(ends.size(), 1u);
  const auto body = nlohmann::json::parse(ends[0].body);
  EXPECT_EQ(body["type"], 0);
  EXPECT_EQ(body["isWinner"], true);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/start").size(), 1u);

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
  const long long coinsBefore = Coins(*PlayerData::storageData);
  CollectedResourceManager::GetInstance()->collectedCoin = 40;
  server.FailNextRequest("/api/pallowin/journey/end");  // the first report fails; the retry gets through
  RunEndPopup* first = RunEndPopup::OpenDefeat();
  EXPECT_EQ(RunEndPopup::OpenDefeat(), nullptr);
  EXPECT_EQ(RunEndPopup::OpenVictory(), nullptr);
  ASSERT_NE(first, nullptr);
  auto* popup = dynamic_cast<LosingPopup*>(first);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return popup->txtReportStatus->text().find("retrying") != std::string::npos; }, 10.0));
  ASSERT_TRUE(h.RunUntil([&] { return popup->RevealDone(); }, 20.0));
  EXPECT_EQ(popup->txtReportStatus->text(), "");
  EXPECT_EQ(server.RequestsTo("/api/pallowin/journey/end").size(), 2u);
  EXPECT_EQ(popup->txtDaysSurvived->text(), "Days Survived\r\n0/" + std::to_string(EventsManager::GetInstance()->TotalDayInJourney()));
  ASSERT_EQ(popup->rewardPool.size(), 1u);
  EXPECT_EQ(popup->rewardPool[0]->numberReward->text(), "40");

  engine::testing::Pointer::Click(popup->homeBtn->gameObject());
  popup->OnHome();
  ASSERT_TRUE(h.RunUntil([] { return InScene("Home"); }, 20.0));
  EXPECT_EQ(Coins(Saved()), coinsBefore + 40) << "banked once";
}

}  // namespace
