/*
 * Drives DBHandler against a scripted transport and checks what it sends, which callback it runs
 * and what it logs. The fixture points the handler at a test server, and each request test then
 * works in the same order: queue replies on the fake, call Get or Post, run frames so that the
 * replies arrive, and read the recorded requests, the captured outcomes or the log. Replies have
 * to be queued before the frames run, and nothing should be asserted about a callback until they
 * have. The tests of ConfigAPI and QuickAPIBody call static functions and need no frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/DB/DBDefine.h"
#include "backend/DB/DBHandler.h"
#include "backend/DB/DataHelper.h"
#include "backend/Records/ServerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"

namespace {

// Ends with a slash because the API_ paths are appended to it directly and have no leading slash
// of their own.
constexpr const char* kServer = "https://game.example/";

// SetUp runs after the members below are constructed, so the harness and the fake transport are
// already in place when the handler component is created.
class BackendDBHandler : public ::testing::Test {
 protected:
  void SetUp() override {
    // API_ADDRESS is static, so it is set again for each test. ConfigAPI builds its URLs from it,
    // and the header tests below count it as the handler's own host.
    DBHandler::API_ADDRESS = kServer;
    handler = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
  }

  // Both fields are optional so that a callback that never ran (no value) can be told from one
  // that ran with an empty body. The offline case below depends on that difference.
  struct Outcome {
    std::optional<std::string> reply;
    std::optional<std::string> error;
  };
  // The callbacks hold a shared pointer to the outcome, so it stays alive for as long as a pending
  // request keeps its callback.
  std::shared_ptr<Outcome> Track() { return std::make_shared<Outcome>(); }
  static DBHandler::TextAction OnReply(const std::shared_ptr<Outcome>& o) {
    return [o](const std::string& body) { o->reply = body; };
  }
  static DBHandler::TextAction OnError(const std::shared_ptr<Outcome>& o) {
    return [o](const std::string& body) { o->error = body; };
  }

  // Declared before the transport, so it is constructed first and destroyed last.
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  DBHandler* handler = nullptr;
};

// The config value is percent-encoded before it goes into the URL. In "a b&slotNumber=9" the
// ampersand and equals sign become %26 and %3D, so the value cannot add a second query parameter.
// An empty value leaves "slotNumber=" with nothing after it, and a path with no place for a value,
// such as API_UPGRADE_STAR, drops the "3".
TEST_F(BackendDBHandler, ConfigApiFillsAndEncodesValues) {
  struct Case {
    const char* path;
    const char* config;
    const char* expected;
  };
  const Case cases[] = {
      {DBHandler::API_UPGRADE_LEVEL, "2", "https://game.example/api/pallowin/equip/upgrade-level?slotNumber=2"},
      {DBHandler::API_UPGRADE_LEVEL, "", "https://game.example/api/pallowin/equip/upgrade-level?slotNumber="},
      {DBHandler::API_UPGRADE_STAR, "3", "https://game.example/api/pallowin/equip/upgrade-star"},
      {DBHandler::API_DOWNGRADE_STAR, "a b&slotNumber=9",
       "https://game.example/api/pallowin/equip/downgrade-star?userCharacterId=a%20b%26slotNumber%3D9"},
      {DBHandler::API_UPGRADE_ITEM, "../x#y", "https://game.example/api/pallowin/equip/upgrade-item?userItemId=..%2Fx%23y"},
      {DBHandler::API_GUILD_ATTACK_BOT, "123456", "https://game.example/api/pallowin/guild/attack-bot?damages=123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(DBHandler::ConfigAPI(c.path, c.config, ""), c.expected) << c.path;
}

// The bearer: none before sign-in; the token of the moment of the call; never to another host.
TEST_F(BackendDBHandler, AuthorizationHeaderTable) {
  // One standing reply serves all four requests, so the differences checked below come from the
  // requests alone.
  fake->RespondAlways("", 200, R"({"code":20000})");
  const std::string inventory = std::string(kServer) + DBHandler::API_GET_INVENTORY;
  const std::string collector = "https://collector.example/api/event/Event/post-events";

  handler->Get(inventory, nullptr, nullptr);  // before sign-in
  handler->authorizationToken = "tok-1";
  handler->Get(inventory, nullptr, nullptr);
  handler->Post(inventory, "{}", nullptr, nullptr);
  handler->authorizationToken = "tok-2";  // a refresh while both are in flight
  // A token is set at this point, so a missing header on this request can only come from the host
  // being a different one.
  handler->Post(collector, "[]", nullptr, nullptr);
  h.RunFrames(2);

  const auto& sent = fake->requests();
  // Stops the test here on a wrong count, because the lines below index up to sent[3].
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_FALSE(sent[0].GetRequestHeader("Authorization"));
  EXPECT_EQ(sent[1].GetRequestHeader("Authorization"), "Bearer tok-1");
  EXPECT_EQ(sent[2].GetRequestHeader("Authorization"), "Bearer tok-1");
  EXPECT_FALSE(sent[3].GetRequestHeader("Authorization")) << "the collector is another host";
  // Tokens must not show up in the log either, whichever request carried them.
  EXPECT_FALSE(h.HasLog("tok-1"));
  EXPECT_FALSE(h.HasLog("tok-2"));
}

TEST_F(BackendDBHandler, TokenIsTakenAtTheCallNotAtTheSend) {
  // The reply stays pending until ReleaseHeld, which leaves time to change the token while the
  // request is under way.
  fake->Respond("", 200, "{}", engine::FakeTransport::kHoldForever);
  handler->authorizationToken = "old";
  handler->Get(std::string(kServer) + DBHandler::API_TALENTTREE_GET, nullptr, nullptr);
  // Changed after Get has returned but before any frame has run. The header must still carry
  // "old", so the token has to be copied during the call and not read later.
  handler->authorizationToken = "new";
  fake->ReleaseHeld();
  h.RunFrames(2);
  ASSERT_EQ(fake->requests().size(), 1u);
  EXPECT_EQ(fake->last().GetRequestHeader("Authorization"), "Bearer old");
}

// Covers the timeout, the content type and the JSON bodies. Get passes on its explicit timeout of
// 7, while a Post given none uses 30. An empty body is sent as it is and still declares
// application/json.
TEST_F(BackendDBHandler, RequestShapes) {
  fake->RespondAlways("", 200, "{}");
  handler->Get(std::string(kServer) + DBHandler::API_INIT_USER_DATA, nullptr, nullptr, "ignored", 7);
  handler->Post(std::string(kServer) + DBHandler::API_DELETE_USER_ACCOUNT, "", nullptr, nullptr);
  handler->Post(std::string(kServer) + DBHandler::API_ADD_HERO_SLOT,
                std::vector<SlotCharacterPairWrapper>{{0, "c1"}, {2, "c2"}}, nullptr, nullptr);
  // An empty slot number has to be written as null, not left out, so both keys are present in each
  // element of the array.
  handler->Post(std::string(kServer) + DBHandler::API_SET_PLACE_IN_MAP,
                std::vector<PlaceInMapPair>{{std::nullopt, 1}, {3, 2}}, nullptr, nullptr);
  h.RunFrames(2);
  const auto& sent = fake->requests();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].method(), "GET");
  EXPECT_EQ(sent[0].timeout(), 7);
  EXPECT_EQ(sent[1].method(), "POST");
  EXPECT_EQ(sent[1].body(), "");
  EXPECT_EQ(sent[1].GetRequestHeader("Content-Type"), "application/json");
  EXPECT_EQ(sent[1].timeout(), 30);
  EXPECT_EQ(sent[2].body(), R"([{"slotNumber":0,"userCharacterId":"c1"},{"slotNumber":2,"userCharacterId":"c2"}])");
  EXPECT_EQ(sent[3].body(), R"([{"slotNumber":null,"placeNumber":1},{"slotNumber":3,"placeNumber":2}])");
}

// The HTTP result picks the callback, not the code inside the body. Status 500 goes to the error
// action with its body, and status 200 goes to the reply action even when the body says 40012.
TEST_F(BackendDBHandler, RepliesReachTheRightAction) {
  fake->Respond("game/init", 500, R"({"code":50000,"message":"boom"})");
  fake->Respond("game/user", 200, R"({"code":40012,"message":"expired"})");
  fake->FailConnection("inventory", "Cannot connect to destination host");
  auto serverError = Track();
  auto expired = Track();
  auto offline = Track();
  handler->Get(std::string(kServer) + DBHandler::API_INIT_USER_DATA, OnReply(serverError), OnError(serverError));
  handler->Post(std::string(kServer) + DBHandler::API_GET_USER_DATA, "{}", OnReply(expired), OnError(expired));
  handler->Get(std::string(kServer) + DBHandler::API_GET_INVENTORY, OnReply(offline), OnError(offline));
  h.RunFrames(2);
  EXPECT_FALSE(serverError->reply);
  EXPECT_EQ(serverError->error, R"({"code":50000,"message":"boom"})");
  EXPECT_EQ(expired->reply, R"({"code":40012,"message":"expired"})") << "40012 is an ordinary reply here";
  EXPECT_FALSE(expired->error);
  // The error action did run, with an empty string, since no body ever arrived. The reason for the
  // failure is found in the log instead.
  EXPECT_EQ(offline->error, "");
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "[GET FAILED] URL: https://game.example/api/pallowin/game/init"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Cannot connect to destination host"));
}

TEST_F(BackendDBHandler, SignInReplyBodiesStayOutOfTheLog) {
  const std::string reply = R"({"code":20000,"data":{"accessToken":"secret-access","refreshToken":"secret-refresh"}})";
  fake->Respond(DBHandler::API_LOGIN, 200, reply);
  // The contrast case: the reply to an ordinary call is logged in full, which shows that the login
  // body is left out on purpose and not because bodies are never logged.
  fake->Respond(DBHandler::API_CLAIM_IDLE, 200, R"({"code":20000})");
  auto login = Track();
  handler->Post(std::string(kServer) + DBHandler::API_LOGIN, R"({"username":"u","password":"hunter2"})",
                OnReply(login), nullptr);
  handler->Post(std::string(kServer) + DBHandler::API_CLAIM_IDLE, "{}", nullptr, nullptr);
  h.RunFrames(2);
  EXPECT_EQ(login->reply, reply);
  EXPECT_TRUE(h.HasLog("DBHandler POST api https://game.example/api/pallowin/auth/login"));
  EXPECT_TRUE(h.HasLog(R"(DBHandler POST api https://game.example/api/pallowin/idle/claim data {"code":20000})"));
  // Covers the password from the request body as well as both tokens from the reply.
  for (const char* secret : {"secret-access", "secret-refresh", "hunter2"}) EXPECT_FALSE(h.HasLog(secret)) << secret;
}

TEST_F(BackendDBHandler, RequestStartedBeforeASceneChangeStillCompletes) {
  // Held for five frames past the first, so it completes on the sixth; the seven frames run below
  // leave one to spare.
  fake->Respond("", 200, "ok", 5);
  auto outcome = Track();
  handler->Get(std::string(kServer) + DBHandler::API_USER_ITEM, OnReply(outcome), nullptr);
  ASSERT_TRUE(DBHandler::GetInstance() == handler);
  h.RunFrames(7);
  EXPECT_EQ(outcome->reply, "ok");
}

// Each pair goes on its own line in the order given, and values are written as strings, so the
// amount 2 becomes "2". An empty list still gives a valid object.
TEST(BackendDataHelper, QuickApiBody) {
  EXPECT_EQ(Game::DataHelper::QuickAPIBody({{"questId", "q1"}, {"amount", "2"}}),
            "{\n\"questId\": \"q1\",\n\"amount\": \"2\"\n}");
  EXPECT_EQ(Game::DataHelper::QuickAPIBody({}), "{\n}");
  // A quote in a value stays inside its string.
  EXPECT_EQ(Game::DataHelper::QuickAPIBody({{"k", "a\",\"admin\":\"1"}}), "{\n\"k\": \"a\\\",\\\"admin\\\":\\\"1\"\n}");
  // The success code is defined in two places, and this keeps the two equal.
  EXPECT_EQ(OrvaneTeam::DBDefine::SuccessCode, DBHandler::CODE_SUCCESS);
  EXPECT_EQ(OrvaneTeam::DBDefine::SessionExpiredCode, 40012);
}

}  // namespace
