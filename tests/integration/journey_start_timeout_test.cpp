// A journey start whose answer never comes: the request's time-out runs on the engine's clock (the scripted
// transport honours it as the real one does), the player is told that the server did not answer, and Start
// works again afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/Api/ApiExt.h"
#include "backend/Api/WebRequestAPI.h"
#include "backend/Records/JourneyRecords.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "home/Adventure/AdventurePanel.h"
#include "templates/JourneyTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

using namespace OrvaneTeam;

namespace {

// A start answered with success: one day of type 0. The id "j2" is what the last part of the test
// looks for, to show that the second start's answer was stored.
constexpr const char* kStarted =
    R"({"code":20000,"data":{"journeyId":"j2","journeyName":"Forest","monsterStrengthRate":1.0,)"
    R"("events":[{"id":"d1","number":1,"type":0}]}})";

// Null both when no box exists and when one exists but is hidden, so a null result means that the
// player sees no message.
ShowMessagePanel* OpenBox() {
  ShowMessagePanel* box = ShowMessagePanel::Instance.get();
  return box != nullptr && box->gameObject().activeInHierarchy() ? box : nullptr;
}

TEST(JourneyStartTimeout, ThePlayerIsToldTheServerDidNotAnswerAndCanStartAgain) {
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  RegisterUiShellTemplates();
  RegisterJourneyTemplates();
  auto table = ApiConfigs::LoadFromContent();
  table->SetApiRoot("https://game.example");
  auto* services = engine::GameObject::Create("Services");
  services->AddComponent<BackendApiService>(table);
  ObjectPoolExt::Init(services->AddComponent<ObjectPool>());
  DataLoader::Init();
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  auto& state = *PlayerData::storageData;
  state.versionSave = 0;
  state.JourneyLevel = 1;
  // The starting amount for both energy checks: still 12 after the time-out, and 12 less one
  // start's cost after the retry.
  state.Energy = 12;
  state.listPlayerHeroSlots[FormationSlots::Slot01].characterName = CharacterName::Rabbit;
  auto* energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
  energy->storageData = PlayerData::storageData;
  energy->MaxEnergy = 30;
  HUDSystem* hud = CreateHud();
  hud->AddPanelSource("AdventurePanel");
  auto* panel = hud->Show<AdventurePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(panel, nullptr);
  h.RunFrames(3);
  const std::string startPath = ApiExt::Service()->_apiConfigs->Find(ApiTypes::JourneyStart)->apiPath;
  // Counts over the whole recorded list and never resets, so the expected numbers add up: 1 after
  // the first two clicks, 2 after the retry. A request matches if its URL contains the start path.
  const auto starts = [&] {
    int count = 0;
    for (const auto& request : fake->requests()) count += request.url().find(startPath) != std::string::npos;
    return count;
  };

  // The answer is scripted but held back for good, so only the time-out can end this request.
  fake->Respond(startPath, 200, kStarted, engine::FakeTransport::kHoldForever);
  panel->StartBtn->onClick().Invoke();
  // Stops one second short of the limit; the later two-second run then crosses it by about one
  // second. Both waits follow the constant, so a changed time-out needs no edit here.
  h.RunFor(WebRequestAPI::kTimeoutSeconds - 1.0);
  EXPECT_EQ(OpenBox(), nullptr) << "the request still waits";
  panel->StartBtn->onClick().Invoke();
  EXPECT_EQ(starts(), 1) << "a tap while the start waits sends nothing";

  h.RunFor(2.0);
  ShowMessagePanel* box = OpenBox();
  ASSERT_NE(box, nullptr) << "the time-out is told";
  const std::string told = box->txtMessage->text();
  // A search from the end limited to position 0 matches only at the start, so this checks the
  // prefix; the next check accepts its text anywhere.
  EXPECT_EQ(told.rfind("The journey could not be started: The server did not answer", 0), 0u) << told;
  EXPECT_NE(told.find("Request timeout"), std::string::npos) << told;
  EXPECT_EQ(state.Energy, 12) << "no energy is spent on a start that never came";
  // Holds when there is no battle info and also when there is one without journey data.
  EXPECT_FALSE(PlayerData::battleInfo && PlayerData::battleInfo->JourneyData());
  box->OnCloseButtonClicked();
  h.RunFrames(2);

  // Scripts the same path again, this time without the hold, so the retry gets its answer within
  // the one-second run.
  fake->Respond(startPath, 200, kStarted);
  panel->StartBtn->onClick().Invoke();
  h.RunFor(1.0);
  // The timed-out request and this one; the click made during the wait added none.
  EXPECT_EQ(starts(), 2) << "Start works again after the time-out";
  ASSERT_TRUE(PlayerData::battleInfo);
  ASSERT_TRUE(PlayerData::battleInfo->JourneyData());
  EXPECT_EQ(PlayerData::battleInfo->JourneyData()->journeyId, "j2");
  // Two requests were sent, but the cost is taken once, for the start that was answered.
  EXPECT_EQ(state.Energy, 12 - GameData::energyEachStartJourney);
}

}  // namespace
