// The platform sign-in against the stand-in server over real HTTP: code exchange, the seven download steps in
// order, then logged in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/Api/ApiExt.h"
#include "backend/Auth/AuthExt.h"
#include "backend/Auth/GooglePlayAuthProvider.h"
#include "backend/Auth/GoogleTokenManager.h"
#include "backend/Auth/LoginRecords.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "devserver/DevServer.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/services/GameServices.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Data/PlayerData.h"
#include "stand_in_game.h"

namespace {

// Runs the platform login from start to end and checks what it leaves behind. SetUp brings up the
// transport and the server, then creates the components that the login works with. The test starts
// the provider's routine on the loader and steps the harness until AuthExt reports a login. The
// server's request log then gives the order of the calls, while the token manager, the DBHandler,
// the player data and the harness log give the outcome.
class AccountsSignIn : public ::testing::Test {
 protected:
  void SetUp() override {
    pallowin::testing::UseLoopbackTransport();
    server.Start(0);
    // Set after Start, once the server has its address, and before the DBHandler component is
    // added.
    DBHandler::API_ADDRESS = server.BaseUrl();
    db = engine::GameObject::Create("DBHandler")->AddComponent<DBHandler>();
    auto table = OrvaneTeam::ApiConfigs::LoadFromContent();
    table->SetApiRoot(server.ApiRoot());
    engine::GameObject::Create("Backend")->AddComponent<OrvaneTeam::BackendApiService>(table);
    loader = engine::GameObject::Create("UserDataLoader")->AddComponent<Tessmor::UserDataLoader>();
    tokens = engine::GameObject::Create("Tokens")->AddComponent<Tessmor::GoogleTokenManager>();
    // Installed before AuthContext is added, so the services are in place when the context comes
    // to life.
    engine::GameServices::Install(std::make_shared<engine::LocalGameServices>());
    context = engine::GameObject::Create("Services")->AddComponent<AuthContext>();
    Tessmor::UserDataLoader::SetLocalSaveLoaded(true);
    engine::Prefs::SetString("TOSAgreed", "True");
  }
  void TearDown() override {
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }

  // Declared first, so it is built before the server and destroyed after it.
  engine::testing::Harness h;
  pallowin::devserver::DevServer server;
  DBHandler* db = nullptr;
  Tessmor::UserDataLoader* loader = nullptr;
  Tessmor::GoogleTokenManager* tokens = nullptr;
  AuthContext* context = nullptr;
};

TEST_F(AccountsSignIn, PlatformLoginDownloadsTheSevenStepsInOrder) {
  // The cast gives null when the context chose another kind of provider, and the assertion then
  // ends the test before the pointer is used.
  auto* provider = dynamic_cast<Tessmor::GooglePlayAuthProvider*>(context->authProvider.get());
  ASSERT_NE(provider, nullptr);
  loader->StartRoutine(provider->LoginAsync());
  ASSERT_TRUE(h.RunUntil([&] { return Tessmor::AuthExt::IsLoggedIn(); }, 60.0));

  const std::vector<std::string> expected = {
      "/api/pallowin/auth/google",      "/api/pallowin/game/init",           "/api/pallowin/inventory",
      "/api/pallowin/game/user",        "/api/pallowin/equip/user-character", "/api/pallowin/talent-tree",
      "/api/pallowin/equip/user-item",  "/api/pallowin/shop/info"};
  std::vector<std::string> seen;
  for (const auto& request : server.Requests()) {
    // Other requests are skipped, but a repeat of a listed path is kept, so a step sent twice
    // makes the list longer than expected and fails the comparison.
    if (std::find(expected.begin(), expected.end(), request.path) != expected.end()) seen.push_back(request.path);
  }
  EXPECT_EQ(seen, expected);
  for (const auto& request : server.Requests()) {
    // The code exchange is exempt because it is the call that obtains the token; the header is
    // required on the rest, including paths outside the expected list.
    if (request.path != "/api/pallowin/auth/google") EXPECT_TRUE(request.HasHeader("Authorization")) << request.path;
  }

  EXPECT_TRUE(provider->IsLoadataDone());
  ASSERT_TRUE(tokens->CurrentTokenData);
  EXPECT_EQ(db->authorizationToken, tokens->CurrentTokenData->accessToken);
  EXPECT_TRUE(tokens->IsWatching());
  const auto& s = *OrvaneTeam::PlayerData::storageData;
  EXPECT_EQ(s.profile->userId, "dev-player-1");
  EXPECT_EQ(s.currencies.size(), 4u);
  EXPECT_FALSE(s.listPlayerHeroSlots.empty());
  for (const auto& line : h.logs()) {
    // Neither the access token nor the sign-in code may appear in a log line.
    EXPECT_EQ(line.message.find(tokens->CurrentTokenData->accessToken), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("local-auth-code"), std::string::npos) << line.message;
  }
}

}  // namespace
