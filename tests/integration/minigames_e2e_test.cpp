// Both coin mini-games played against the stand-in server: the server's journey holds a flip-card day and a
// slot-machine day, the scripted player taps through both, and forced failures make the claims retry.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "backend/Api/ApiExt.h"
#include "backend/Endpoints/JourneyBackendApi.h"
#include "devserver/DevServer.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Pointer.h"
#include "journey/MiniGames/FlipCardPanel.h"
#include "journey/MiniGames/SlotMachinePanel.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "templates/MiniGameTemplates.h"
#include "tests/journey/journey_fixture.h"
#include "ui_shell/HUDSystem.h"
#include "minigame_journey.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
using engine::testing::Pointer;

// Plays a journey of one flip-card day and one slot-machine day through its panels with pointer
// clicks, against a server running in the test. The fixture writes the journey file, starts the
// server on it and points the client's API table at the server's address. The test then starts the
// journey, plays the two days in order and ends the run. Throughout, it compares the client's
// tally of collected coins, the server's balance and the number of requests the server received.
pallowin::devserver::DevServerOptions MiniGameJourney(const std::filesystem::path& dir) {
  const nlohmann::json doc = pallowin::testing::MiniGameJourneyDocument();
  // The folder has to exist first, because an output stream does not create directories. The
  // unnamed stream closes at the end of its statement, so the file is complete before the options
  // are returned.
  std::filesystem::create_directories(dir / "text");
  std::ofstream(dir / "text" / "journey1.json") << doc.dump(2);
  pallowin::devserver::DevServerOptions options;
  options.contentDir = dir;
  return options;
}

struct MiniGamesAgainstServer : journeytest::JourneyFixture {
  // Built after the base fixture, whose data path it uses. The journey file is therefore on disk
  // before SetUp starts the server.
  pallowin::devserver::DevServer server{MiniGameJourney(h.dataPath() / "content")};

  void SetUp() override {
    JourneyFixture::SetUp();
    RegisterMiniGameTemplates();
    server.Start(0);
    pallowin::testing::UseLoopbackTransport();
    auto table = ApiConfigs::LoadFromContent();
    table->SetApiRoot(server.ApiRoot());
    auto* api = engine::GameObject::Create("Backend");
    api->AddComponent<BackendApiService>(table);
    engine::DontDestroyOnLoad(api);
    ApiExt::SetUserToken(server.IssueTokens().accessToken);
  }
  void TearDown() override {
    // The transport is set through a static call and would outlast this fixture, so it is reset
    // before the server stops.
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }
  long long ServerCoins() {
    // A missing coin entry reads as 0.
    return nlohmann::json::parse(server.StateJson())["player"]["dataStorage"]["currencies"].value("coin", 0LL);
  }
  int Collected() { return CollectedResourceManager::GetInstance()->collectedCoin; }
  // Counts requests received, including those answered with a forced failure: one failure and one
  // retry give 2.
  size_t Sent(const char* path) { return server.RequestsTo(path).size(); }
};

TEST_F(MiniGamesAgainstServer, AScriptedPlayerPlaysBothGamesAndTheClaimsRetry) {
  std::shared_ptr<JourneyStartResponse> journey;
  // The coroutine reaches its captures through this lambda object, so the lambda is a named local
  // that lives until the test ends.
  auto start = [&]() -> engine::Task<void> {
    auto [ok, answer] = co_await JourneyBackendApi::AdventureStart(
        BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0));
    // After a failed start the pointer stays null, and the wait below times out.
    if (ok) journey = answer;
  };
  Forget(start());
  ASSERT_TRUE(h.RunUntil([&] { return journey != nullptr; }, 20.0));
  ASSERT_EQ(journey->events.size(), 2u);
  StartRun(journey->events);
  const long long coinsBefore = ServerCoins();

  // Flip-card day: the first claim fails, the second is credited.
  const char* flipPath = "/api/pallowin/journey/flip-card";
  server.FailNextRequest(flipPath);
  PressNext();
  ASSERT_TRUE(h.RunUntil([] { return HUDSystem::Instance()->GetActivePanel<FlipCardPanel>() != nullptr; }, 10.0));
  h.RunFor(0.5);
  FlipCardPanel& flip = *HUDSystem::Instance()->GetActivePanel<FlipCardPanel>();
  Pointer::Click(flip.btnOpenTreasure->gameObject());
  // Cards are turned in child order until the panel reports that it is done. The child count
  // bounds the loop, so a game that never finishes fails the assertion below instead of hanging.
  for (int i = 0; i < flip.cardContainer->childCount() && !flip.hasDoneFLip; ++i) {
    Pointer::Click(flip.cardContainer->GetChild(i)->gameObject());
    h.RunFrames(1);
  }
  ASSERT_TRUE(flip.hasDoneFLip);
  ASSERT_TRUE(h.RunUntil([&] { return Collected() > 0; }, 20.0));
  EXPECT_EQ(Sent(flipPath), 2u) << "the first claim is answered by the forced failure";
  const int flipCoins = Collected();
  EXPECT_EQ(ServerCoins(), coinsBefore) << "the server counts the claim into the run and banks it at the end";
  ASSERT_TRUE(h.RunUntil([&] { return NextInteractable() && NextLabel() == "Continue"; }, 10.0));
  h.RunFrames(3);
  EXPECT_TRUE(HasStoryLine("You received " + std::to_string(flipCoins) + " coins!")) << testing::PrintToString(StoryLines());

  // Slot-machine day: the report fails once and is sent again 2 s later.
  const char* slotPath = "/api/pallowin/journey/slot-machine";
  server.FailNextRequest(slotPath);
  Pointer::Click(hud().NextBtn->gameObject());
  ASSERT_TRUE(h.RunUntil([] { return HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>() != nullptr; }, 10.0));
  h.RunFor(0.5);
  SlotMachinePanel& slot = *HUDSystem::Instance()->GetActivePanel<SlotMachinePanel>();
  Pointer::Click(slot.openTreasureBtn->gameObject());
  ASSERT_TRUE(h.RunUntil([&] { return slot.spinBtn->gameObject().activeSelf(); }, 5.0));
  Pointer::Click(slot.spinBtn->gameObject());
  // The tally already holds the first day's coins, so the wait is for growth beyond them. With 30
  // from the cards, a tally of 50 makes the slot's share 20.
  ASSERT_TRUE(h.RunUntil([&] { return Collected() > flipCoins; }, 10.0));
  const int slotCoins = Collected() - flipCoins;
  EXPECT_EQ(Sent(slotPath), 0u) << "the coins are credited before the report";
  ASSERT_TRUE(h.RunUntil([&] { return NextInteractable() && NextLabel() == "Continue"; }, 20.0));
  EXPECT_EQ(Sent(slotPath), 2u);
  // The tally must not move between the spin and the repeated report, or the retry would have
  // credited the coins twice.
  EXPECT_EQ(Collected(), flipCoins + slotCoins);
  bool ended = false;
  auto end = [&]() -> engine::Task<void> {
    ended = co_await JourneyBackendApi::PostEndJouney(BattleMode::Journey, DungeonType::Treasure, true);
  };
  Forget(end());
  ASSERT_TRUE(h.RunUntil([&] { return ended; }, 10.0));
  // With 30 coins from the cards and 20 from the slot, the server's balance has to rise by 50.
  EXPECT_EQ(ServerCoins() - coinsBefore, Collected()) << "the end banks on the server what the run collected";
}

}  // namespace
