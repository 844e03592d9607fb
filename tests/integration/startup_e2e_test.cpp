// The program as a player starts it: bootstrap, "Services", sign-in and the user-data download against the
// stand-in server over real HTTP, then "Home"; the state is saved and a second start loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"

namespace {

using OrvaneTeam::MainContext;
using OrvaneTeam::PlayerData;

class StartUpEndToEnd : public pallowin::testing::StandInGame {
 protected:
  std::vector<std::string> DownloadPathsSeen() {
    const std::vector<std::string> interesting = {
        "/api/pallowin/auth/google",      "/api/pallowin/game/init",            "/api/pallowin/inventory",
        "/api/pallowin/game/user",        "/api/pallowin/equip/user-character", "/api/pallowin/talent-tree",
        "/api/pallowin/equip/user-item",  "/api/pallowin/shop/info"};
    std::vector<std::string> seen;
    for (const auto& r : server.Requests())
      if (std::find(interesting.begin(), interesting.end(), r.path) != interesting.end()) seen.push_back(r.path);
    return seen;
  }

};

TEST_F(StartUpEndToEnd, ReachesHomeSavesOnPauseAndASecondStartLoadsTheSave) {
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  EXPECT_EQ(DownloadPathsSeen(), (std::vector<std::string>{
                                     "/api/pallowin/auth/google", "/api/pallowin/game/init", "/api/pallowin/inventory",
                                     "/api/pallowin/game/user", "/api/pallowin/equip/user-character",
                                     "/api/pallowin/talent-tree", "/api/pallowin/equip/user-item",
                                     "/api/pallowin/shop/info"}));
  ASSERT_TRUE(PlayerData::storageData);
  EXPECT_GE(PlayerData::storageData->versionSave, 0);
  // The managers that wait for the data-loaded notice got it.
  ASSERT_NE(OrvaneTeam::EnergyManager::GetInstance(), nullptr);
  EXPECT_EQ(OrvaneTeam::EnergyManager::GetInstance()->storageData, PlayerData::storageData);

  // Leaving the application saves the whole state, counting the session.
  const int sessionBefore = PlayerData::storageData->Session;
  engine::Runtime::Instance().SetApplicationPause(true);
  OrvaneTeam::PlayerDataStorage::WaitForWrites();
  auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  ASSERT_TRUE(saved.text);
  OrvaneTeam::PlayerStorageDataEntity onDisk;
  std::string error;
  ASSERT_TRUE(engine::json::TryParse(*saved.text, onDisk, error)) << error;
  EXPECT_FALSE(onDisk.currencies.empty());
  EXPECT_EQ(onDisk.Session, sessionBefore + 1);

  // A second start of the program reads that file: its counter goes on from the saved one.
  engine::Runtime::Reset();
  engine::StaticRegistry::ResetAll();
  server.ClearRequests();
  StartProgram();
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
  EXPECT_EQ(PlayerData::storageData->versionSave, onDisk.versionSave + 1);
}

TEST_F(StartUpEndToEnd, AFailedDownloadStepShowsTheReasonAndSignsInAgainOnRequest) {
  server.FailNextRequest("/api/pallowin/game/user", 500);
  LoadingPanel* panel = nullptr;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        ScenesManagement* scenes = ScenesManagement::GetInstance();
        panel = scenes != nullptr ? scenes->GetLoadingPanel() : nullptr;
        return panel != nullptr && panel->btnLoginGPGS && panel->btnLoginGPGS->gameObject().activeSelf();
      },
      30.0));
  EXPECT_FALSE(AtHome());
  EXPECT_NE(panel->loadingTxt->text().rfind("Loading...", 0), 0u) << panel->loadingTxt->text();
  std::vector<std::string> seen = DownloadPathsSeen();
  EXPECT_EQ(seen.back(), "/api/pallowin/game/user");  // the steps after the failed one were never sent

  panel->OnLoginGPGS();
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 30.0));
}

}  // namespace
