// The stand-in server's journey played through its choice days: from "Home", Start is tapped, and every screen a
// day opens is answered through the event system by the buttons' object names, to the end of the run.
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
#include "ui_shell/HUDSystem.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;

class ChoiceJourneyEndToEnd : public pallowin::testing::StandInGame {};

// Taps the first thing a player would: a choice when one waits, else Next.
bool TapNext() {
  engine::GameObject* go = pallowin::testing::ReadyChoiceButton();
  if (go == nullptr) go = engine::GameObject::Find("NextBtn");
  if (go == nullptr || !go->activeInHierarchy()) return false;
  auto* button = go->GetComponent<engine::Button>();
  if (button == nullptr || !button->interactable()) return false;
  engine::testing::Pointer::Click(*go);
  return true;
}

TEST_F(ChoiceJourneyEndToEnd, TheServersChoiceDaysAreAnsweredToTheEnd) {
  ASSERT_TRUE(h.RunUntil([] { return AtHome(); }, 30.0));
  auto& state = *PlayerData::storageData;
  if (state.listPlayerHeroSlots.size() == 0 ||
      state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
    state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  // This test is about the choice days: battle waves hold no enemy and are passed over.
  for (auto& entry : GameData::DictEncounters) entry.second.enemy_list.clear();
  HUDSystem* hud = HUDSystem::Instance();
  hud->AddPanelSource("AdventurePanel");
  AdventurePanel* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(home, nullptr);
  pallowin::testing::CloseHomeEntryNotices(h);
  engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(home->StartBtn->gameObject()));
  ASSERT_TRUE(h.RunUntil([] { return EventsManager::GetInstance() && MainPanel::GetInstance(); }, 20.0));
  EventsManager& run = *EventsManager::GetInstance();
  const int days = run.TotalDayInJourney();
  ASSERT_GT(days, 0);
  bool won = false;
  run.OnJourneyWon += [&] { won = true; };
  for (int step = 0; step < 600 && !won; ++step) {
    TapNext();
    h.RunFor(0.5);
  }
  EXPECT_TRUE(won);
  EXPECT_EQ(run._currentDay, days);
}

}  // namespace
