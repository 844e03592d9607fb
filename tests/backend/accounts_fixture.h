/*
 * Builds, for each test, a scene whose backend traffic ends in a scripted transport. SetUp points
 * the database handler and the API service at the same host and gives the profile posts a standing
 * answer. ScriptDownload pairs the step paths with the replies by index, the test runs the code
 * under test, and StepsSent turns the transport's record back into those indexes, so a download
 * can be checked by its order. Answers are scripted before a download starts, since they are
 * matched to requests by path.
 */
#pragma once
// The scene every account test needs: both backend clients on a fake transport, the user-data loader, the token
// manager, and the seven download answers that a test can replace one by one.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "backend/Api/ApiExt.h"
#include "backend/Auth/GoogleTokenManager.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"

namespace accounts_test {

// Ends in a slash because the step paths that go with it begin with api/; kRoot has none because
// the table's paths begin with a slash.
constexpr const char* kServer = "https://game.example/";
constexpr const char* kRoot = "https://game.example";

// The URL parts of the seven download steps, in order.
inline constexpr std::array<const char*, 7> kStepPaths = {
    "api/pallowin/game/init",          "api/pallowin/inventory",  "api/pallowin/game/user",
    "api/pallowin/equip/user-character", "api/pallowin/talent-tree", "api/pallowin/equip/user-item",
    "/shop/info"};

// Replies in the order of kStepPaths, which ScriptDownload relies on. The coin figure differs by
// step, 3 in the inventory, 5 in the user data and 100 in the talent tree, so a test can tell
// which reply was written last.
inline std::array<std::string, 7> GoodReplies() {
  return {
      R"({"code":20000,"message":"welcome","data":{"config":{},"eventSystem":[]}})",
      R"({"code":20000,"data":[{"id":"inv-1","type":"currency","amount":3,"configId":"coin"}]})",
      R"({"code":20000,"data":{"userId":"abcd1234567890","profile":{"displayName":"Hero","avatarId":"Shiba"},
          "dataStorage":{"currencies":{"coin":5,"gem":0,"meat":2,"hammer":1},"journeyLevel":3,
          "heroSlots":[{"slotNumber":0,"userCharacterId":"c1","characterName":"Shiba","level":2,"placeInMap":1}],
          "tutorial":{"doneTutorials":["t1"]}}}})",
      R"({"code":20000,"data":[{"id":"c1","characterName":2,"star":1}]})",
      R"({"code":20000,"data":{"currencies":{"coin":100,"gem":7,"meat":8,"hammer":9},
          "userTalent":{"hpTalentLevel":4,"coundefBonusRanktUp":6},"nextStatsPrice":[{"stat":0,"price":10,"bonus":1}]}})",
      R"({"code":20000,"data":[{"id":"it-1","configId":"sword","itemType":0,"level":2,"isEquipped":true,"heroSlot":0}]})",
      R"({"code":20000,"data":{"dailyPacks":[{"packId":"p1","isCanBuy":true}],"freeChests":[],"chooseCount":[]}})",
  };
}

inline std::shared_ptr<OrvaneTeam::ApiConfigs> TestTable() {
  using OrvaneTeam::ApiMethods;
  using OrvaneTeam::ApiTypes;
  auto table = std::make_shared<OrvaneTeam::ApiConfigs>();
  table->apiRoot = kRoot;
  // Zero keeps the repeat guard from dropping a second name or avatar post sent soon after the
  // first.
  table->preventPostRequestTime = 0;
  table->apiConfigs = {
      {ApiTypes::ShopGetInfo, ApiMethods::GET, "/shop/info", {}, "application/json"},
      {ApiTypes::UserUpdateDisplayName, ApiMethods::POST, "/user/name", {}, "application/json"},
      {ApiTypes::UserUpdateAvatar, ApiMethods::POST, "/user/avatar", {}, "application/json"},
  };
  return table;
}

class AccountsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    DBHandler::API_ADDRESS = kServer;
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    engine::GameObject::Create("Backend")->AddComponent<OrvaneTeam::BackendApiService>(TestTable());
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    tokens = engine::GameObject::Create("Tokens")->AddComponent<Tessmor::GoogleTokenManager>();
    Tessmor::UserDataLoader::SetLocalSaveLoaded(true);
    fake->RespondAlways("/user/", 200, R"({"code":20000,"data":true})");
  }

  // Scripts the download: every step answers its good reply unless `replies` says otherwise.
  void ScriptDownload(const std::array<std::string, 7>& replies = GoodReplies()) {
    for (std::size_t i = 0; i < replies.size(); ++i) fake->Respond(kStepPaths[i], 200, replies[i]);
  }

  // The requests sent to the download's paths, as step indexes in sending order.
  std::vector<int> StepsSent() const {
    // A request whose URL holds none of the step paths adds nothing: init, then /user/name, then
    // inventory gives {0, 1}. A step sent twice is listed twice.
    std::vector<int> steps;
    for (const auto& request : fake->requests()) {
      for (std::size_t i = 0; i < kStepPaths.size(); ++i) {
        if (request.url().find(kStepPaths[i]) != std::string::npos) steps.push_back(static_cast<int>(i));
      }
    }
    return steps;
  }

  // No log line holds any of these texts.
  void ExpectNoLogHolds(std::initializer_list<std::string> secrets) const {
    for (const auto& line : h.logs()) {
      for (const auto& secret : secrets) EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }

  // Members are built in this order, so the harness exists before the transport is installed, and
  // both exist before SetUp adds components.
  engine::testing::Harness h;
  std::shared_ptr<engine::FakeTransport> fake = engine::FakeTransport::Install();
  DBHandler* db = nullptr;
  Tessmor::UserDataLoader* loader = nullptr;
  Tessmor::GoogleTokenManager* tokens = nullptr;
};

}  // namespace accounts_test
