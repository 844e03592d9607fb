/*
 * Runs the backend endpoint functions through the real API table and BackendApiService, with a
 * scripted transport in place of the network. A test queues replies by path, passes an endpoint's
 * task to Run, which drives frames until it completes, and then checks the decoded result and the
 * requests recorded. Two pieces of shared state matter: PlayerData::storageData, which a finished
 * journey updates, and the wall clock, because a second POST of the same kind sent too soon is
 * dropped. Tests that repeat a POST and want it sent advance the clock by a second first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/Api/ApiExt.h"
#include "backend/Endpoints/EventBackendApi.h"
#include "backend/Endpoints/JourneyBackendApi.h"
#include "backend/Endpoints/UserBackendApi.h"
#include "backend/Endpoints/WalletBackendApi.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

using namespace OrvaneTeam;

namespace {

// The endpoints reach the service through ApiExt, so SetUp has to create it before a test calls
// one of them.
class BackendEndpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    auto table = ApiConfigs::LoadFromContent();
    // Replaces the configured root, so the full URLs expected below begin with this host.
    table->SetApiRoot("https://game.example");
    engine::GameObject::Create("Backend")->AddComponent<BackendApiService>(table);
    // A new object for each test, so a journey level set by one test does not reach the next.
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  }

  // Starts the task and runs frames until it completes or the limit of 2.0 is reached. The check
  // is an EXPECT because gtest's fatal ASSERT macros cannot be used in a function that returns a
  // value.
  template <class T>
  T Run(engine::Task<T> task) {
    task.Start();
    h.RunUntil([&] { return task.IsCompleted(); }, 2.0);
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
  }
  // Takes the path from the same table the service uses, so a path changed in the configuration
  // needs no change in these tests.
  std::string Path(ApiTypes type) { return ApiExt::Service()->_apiConfigs->Find(type)->apiPath; }

  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
};

// Compares the bodies as whole strings, so key order, the number written for an enum value and the
// escaping all count. The calls and the expected rows are matched by position, so a new call needs
// its row at the same place.
TEST_F(BackendEndpoints, ExactRequestBodies) {
  fake->RespondAlways("", 200, R"({"code":20000,"data":null})");
  Run(JourneyBackendApi::AdventureStart(BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0)));
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));  // past the POST guard of the same kind
  // The same API type as the first call, which is why the clock is moved on above. The calls after
  // it are of other types and need no wait.
  Run(JourneyBackendApi::AdventureStart(BattleInfo::CreateTutorialBattle(1)));
  Run(JourneyBackendApi::JourneySweep(3));
  Run(JourneyBackendApi::GetFlipCardReward("ev1", FlipCardType::Double, true));
  Run(JourneyBackendApi::PostSlotMachineReward("ev2", {CoinRollTypes::Big, CoinRollTypes::Small}));
  Run(JourneyBackendApi::PostEndJouney(BattleMode::Dungeon, DungeonType::Creepy, true));
  Run(JourneyBackendApi::PostEndNormalEventRewardCoin("ev3"));
  Run(EventBackendApi::Get7DayEventData());
  Run(UserBackendApi::UserUpdateDisplayName("Ann \"A\""));
  Run(UserBackendApi::UserUpdateAvatar("Rabbit"));

  struct Expect {
    ApiTypes type;
    const char* body;
  };
  // Enum values go out as numbers: FlipCardType::Double as 3, and the slots Big and Small as
  // [2,0]. An ordinary battle sends tutorialIndex -1, while CreateTutorialBattle(1) sends type 2
  // with tutorialIndex 0.
  const Expect expected[] = {
      {ApiTypes::JourneyStart, R"({"type":0,"dungeonType":0,"tutorialIndex":-1})"},
      {ApiTypes::JourneyStart, R"({"type":2,"dungeonType":0,"tutorialIndex":0})"},
      {ApiTypes::SweepJourney, R"({"timeSweep":3})"},
      {ApiTypes::FlipCardEvent, R"({"eventId":"ev1","flipCardType":3,"hasDoubleFlip":true})"},
      {ApiTypes::SlotMachineEvent, R"({"eventId":"ev2","slots":[2,0]})"},
      {ApiTypes::EndJourney, R"({"type":1,"dungeonType":2,"isWinner":true})"},
      {ApiTypes::NormalEvent, R"({"eventId":"ev3"})"},
      {ApiTypes::GetEvent, R"({"eventId":"event_sevenday"})"},
      {ApiTypes::UserUpdateDisplayName, R"({"stringRequest":"Ann \"A\""})"},
      {ApiTypes::UserUpdateAvatar, R"({"stringRequest":"Rabbit"})"},
  };
  const auto& sent = fake->requests();
  // Has to be fatal, because the loop uses one index for both lists.
  ASSERT_EQ(sent.size(), std::size(expected));
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].url(), "https://game.example" + Path(expected[i].type)) << i;
    EXPECT_EQ(sent[i].method(), "POST") << i;
    EXPECT_EQ(sent[i].body(), expected[i].body) << i;
  }
}

TEST_F(BackendEndpoints, JourneyStartAndFlipCardReplies) {
  // The two raw strings are adjacent literals that the compiler joins into one JSON text. Its two
  // events are what make TotalDays return 2 below.
  fake->Respond(Path(ApiTypes::JourneyStart), 200,
                R"({"code":20000,"data":{"journeyId":"j1","journeyName":"Forest","monsterStrengthRate":1.5,)"
                R"("events":[{"id":"d1","number":1,"type":0},{"id":"d2","number":2,"type":1}]}})");
  const auto [ok, journey] =
      Run(JourneyBackendApi::AdventureStart(BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0)));
  ASSERT_TRUE(ok);
  ASSERT_TRUE(journey);
  EXPECT_EQ(journey->journeyId, "j1");
  EXPECT_EQ(journey->TotalDays(), 2);
  EXPECT_TRUE(h.HasLog("Start battle response: {\"code\":20000"));

  // Here data is a bare number, not an object, and it becomes the second half of the returned
  // pair.
  fake->Respond(Path(ApiTypes::FlipCardEvent), 200, R"({"code":20000,"data":250})");
  EXPECT_EQ(Run(JourneyBackendApi::GetFlipCardReward("e", FlipCardType::Big, false)), (std::pair{true, 250}));
  fake->Respond(Path(ApiTypes::FlipCardEvent), 200, R"({"code":40001,"data":250})");
  EXPECT_EQ(Run(JourneyBackendApi::GetFlipCardReward("e", FlipCardType::Big, false)), (std::pair{false, 0}));

  // A refusal still arrives with HTTP status 200. The code in the body makes the call fail, and
  // the server's message is handed back with an empty item list.
  fake->Respond(Path(ApiTypes::SweepJourney), 200, R"({"code":40002,"message":"No energy"})");
  const auto [swept, items, message] = Run(JourneyBackendApi::JourneySweep(1));
  EXPECT_FALSE(swept);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(message, "No energy");
}

// The reply is a standing one, so a second request would also succeed. A false result for the
// second report therefore means that it was never sent.
TEST_F(BackendEndpoints, EndOfRunSetsTheJourneyLevelAndASecondReportIsDropped) {
  fake->RespondAlways(Path(ApiTypes::EndJourney), 200,
                      R"({"code":20000,"data":{"journeyLevel":7,"currencies":{"coin":1,"gem":2,"meat":3,"hammer":4}}})");
  // Starts at 6 so that the 7 read afterwards must have been set by the call.
  PlayerData::storageData->JourneyLevel = 6;
  EXPECT_TRUE(Run(JourneyBackendApi::PostEndJouney(BattleMode::Journey, DungeonType::Treasure, true)));
  EXPECT_EQ(PlayerData::storageData->JourneyLevel, 7);
  // A marker value: had the second report been processed, the level would be 7 again. It stays 3,
  // and the transport has seen one request.
  PlayerData::storageData->JourneyLevel = 3;
  EXPECT_FALSE(Run(JourneyBackendApi::PostEndJouney(BattleMode::Journey, DungeonType::Treasure, true)));
  EXPECT_EQ(PlayerData::storageData->JourneyLevel, 3);
  EXPECT_EQ(fake->requests().size(), 1u);
}

TEST_F(BackendEndpoints, ClaimFailureShowsTheMessageThroughTheHandler) {
  std::vector<std::string> shown;
  // The handler is static and collects the messages here, so the test can count how often a
  // failure was shown.
  EventBackendApi::SetClaimFailureHandler([&](const std::string& m) { shown.push_back(m); });
  fake->Respond(Path(ApiTypes::ClaimEventReward), 200,
                R"({"code":20000,"data":{"items":[{"configId":"gem","type":0,"amount":50}],)"
                R"("baseEventResponse":{"eventId":"event_sevenday"}}})");
  // Both replies are queued for the same path and are used in order: the first claim succeeds and
  // the second is refused.
  fake->Respond(Path(ApiTypes::ClaimEventReward), 200, R"({"code":40003,"message":"Already claimed"})");
  const auto [ok, claim] = Run(EventBackendApi::ClaimReward("event_sevenday"));
  ASSERT_TRUE(ok && claim);
  ASSERT_EQ(claim->items.size(), 1u);
  EXPECT_EQ(claim->items[0].amount, 50);
  EXPECT_EQ(claim->baseEventResponse.eventType(), EventData::EventTypes::event_sevenday);
  // Moves past the repeat guard, so the second claim really reaches the transport and receives the
  // refusal.
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));
  const auto [failed, none] = Run(EventBackendApi::ClaimReward("event_sevenday"));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(none);
  // Exactly one message is expected: the refused claim shows its text, and the successful claim
  // before it shows nothing.
  EXPECT_EQ(shown, (std::vector<std::string>{"Already claimed"}));
}

// The request is a GET, so its parameters travel in the query string, and their order is part of
// the expected URL.
TEST_F(BackendEndpoints, LeaderboardSendsItsThreeParameters) {
  fake->Respond(Path(ApiTypes::GetLeaderBoard), 200,
                R"({"code":20000,"data":{"leaderBoardId":"b","updateAt":"2026-01-05T09:00:00Z",)"
                R"("player":{"isPlayer":true,"rank":4,"avatarId":"Rabbit"},"leaderBoard":[{"rank":1},{"rank":2}]}})");
  const auto [ok, board] = Run(EventBackendApi::GetLeaderBoardForJourneyData());
  ASSERT_TRUE(ok && board);
  EXPECT_EQ(board->player.rank, 4);
  EXPECT_EQ(board->leaderBoard.size(), 2u);
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->last().method(), "GET");
  EXPECT_EQ(fake->last().url(), "https://game.example" + Path(ApiTypes::GetLeaderBoard) + "?type=1&scope=0&seasonId=1");
}

TEST_F(BackendEndpoints, WalletReplies) {
  // Replies are queued per path, two for each of the two calls. The wallet replies differ in
  // whether walletAddress is present, the connect replies in whether data is a string or an
  // object.
  fake->Respond(Path(ApiTypes::GetWalletInfo), 200, R"({"code":20000,"data":{"userId":"u","walletAddress":{"eoa":"0xab"}}})");
  fake->Respond(Path(ApiTypes::GetWalletInfo), 200, R"({"code":20000,"data":{"userId":"u"}})");
  fake->Respond(Path(ApiTypes::ConnectWallet), 200, R"({"code":20000,"data":"{\"url\":\"https://w\"}"})");
  fake->Respond(Path(ApiTypes::ConnectWallet), 200, R"({"code":20000,"data":{"url":"https://w"}})");
  const auto [ok, info] = Run(WalletBackendApi::GetWalletInfo());
  ASSERT_TRUE(ok && info && info->walletAddress);
  ASSERT_EQ(info->walletAddress->size(), 1u);
  EXPECT_EQ(*info->walletAddress->TryGet(EWalletType::eoa), "0xab");
  const auto [ok2, bare] = Run(WalletBackendApi::GetWalletInfo());
  // A user without a wallet is a successful answer with no address map, not a failure, so callers
  // have to test walletAddress before using it.
  EXPECT_TRUE(ok2 && bare && !bare->walletAddress);
  const auto [connected, text] = Run(WalletBackendApi::ConnectWallet());
  EXPECT_TRUE(connected);
  // The data string holds JSON of its own, which is returned as text and not parsed any further.
  EXPECT_EQ(text, R"({"url":"https://w"})");
  h.AdvanceWallClock(engine::TimeSpan::FromSeconds(1));
  const auto [objectData, nothing] = Run(WalletBackendApi::ConnectWallet());
  // The same content sent as an object does not fit the string the call expects, so the call fails
  // and returns no text, in spite of code 20000.
  EXPECT_FALSE(objectData);
  EXPECT_FALSE(nothing);
}

}  // namespace
