// A journey as a player plays it: from "Home" against the stand-in server, Start is tapped through the event
// system, the battle scene loads, and the server's days play to the end of the list (days whose kind has no
// event yet are skipped).
#include <gtest/gtest.h>

#include <memory>

#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "backend/Records/JourneyRecords.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/Squad/RunSquad.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;

class JourneyEndToEnd : public pallowin::testing::StandInGame {};

TEST_F(JourneyEndToEnd, StartFromHomePlaysTheServersDays) {
  ASSERT_TRUE(h.RunUntil([] { return AtHome(); }, 30.0));
  auto& state = *PlayerData::storageData;
  if (state.listPlayerHeroSlots.size() == 0 ||
      state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
    state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  ASSERT_GE(state.Energy, 5);
  // Battle days fight now; this test is about the days' flow, so their waves hold no enemy and are passed over.
  for (auto& entry : GameData::DictEncounters) entry.second.enemy_list.clear();
  const int energy = state.Energy;

  HUDSystem* hud = HUDSystem::Instance();
  hud->AddPanelSource("AdventurePanel");
  AdventurePanel* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(home, nullptr);
  pallowin::testing::CloseHomeEntryNotices(h);
  ASSERT_TRUE(home->StartBtn->interactable());
  // A double tap: one start, one cost.
  const engine::Vector2 start = engine::testing::Pointer::CenterOf(home->StartBtn->gameObject());
  engine::testing::Pointer::Tap(start);
  h.RunFrames(1);
  engine::testing::Pointer::Tap(start);

  const bool loaded = h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0);
  for (auto& line : h.logs())
    if (!loaded && line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.message;
  ASSERT_TRUE(loaded);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 3);
  EXPECT_EQ(PlayerData::storageData->Energy, energy - 5) << "one start, one cost";
  // The run's squad is the battle scene's own: the player's hero spawned from the formation.
  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  ASSERT_NE(squad, nullptr);
  ASSERT_FALSE(squad->Heroes().empty());
  EXPECT_EQ(engine::GameObject::Find("WaveFight"), nullptr) << "a run's scene fights no waves of its own";
  EventsManager& run = *EventsManager::GetInstance();
  const int days = run.TotalDayInJourney();
  ASSERT_GT(days, 0);

  bool won = false;
  run.OnJourneyWon += [&] { won = true; };
  engine::Button* next = MainPanel::GetInstance()->NextBtn.get();
  for (int step = 0; step < 4 * days && !won; ++step) {
    // The last day's battle ends the run itself; a choice day waits for its answer.
    ASSERT_TRUE(h.RunUntil([&] { return won || next->interactable() || pallowin::testing::ReadyChoiceButton(); }, 30.0))
        << step;
    if (won) break;
    engine::GameObject* choice = pallowin::testing::ReadyChoiceButton();
    engine::testing::Pointer::Click(choice != nullptr ? *choice : next->gameObject());
    h.RunFrames(1);
  }
  ASSERT_TRUE(h.RunUntil([&] { return won; }, 10.0));
  EXPECT_EQ(run._currentDay, days);
}

}  // namespace
