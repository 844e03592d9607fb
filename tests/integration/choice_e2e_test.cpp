// The stand-in server's journey played through its choice days: from "Home", Start is tapped, and every screen a
// day opens is answered through the event system by the buttons' object names, to the end of the run.
#include <gtest/gtest.h>

#include <memory>

#include "devserver/DevServer.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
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

namespace {

using namespace OrvaneTeam;

class ChoiceJourneyEndToEnd : public ::testing::Test {
 protected:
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

  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
};

// Taps the first thing a player would: a card, the first option, the spin, the hut's rest, else Next.
bool TapNext() {
  for (const char* name : {"SkillCard1", "OptionBtnOne", "SpinBtn", "RestBtn", "NextBtn"}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (go == nullptr || !go->activeInHierarchy()) continue;
    auto* button = go->GetComponent<engine::Button>();
    if (button == nullptr || !button->interactable()) continue;
    engine::testing::Pointer::Click(*go);
    return true;
  }
  return false;
}

TEST_F(ChoiceJourneyEndToEnd, TheServersChoiceDaysAreAnsweredToTheEnd) {
  ASSERT_TRUE(h.RunUntil(
      [] {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "Home" && MainContext::loadedData();
      },
      30.0));
  auto& state = *PlayerData::storageData;
  if (state.listPlayerHeroSlots.size() == 0 ||
      state.listPlayerHeroSlots.begin()->second.characterName == CharacterName::None)
    state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  HUDSystem* hud = HUDSystem::Instance();
  hud->AddPanelSource("AdventurePanel");
  AdventurePanel* home = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(home, nullptr);
  h.RunFor(2.0);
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
