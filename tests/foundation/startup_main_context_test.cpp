/*
 * Runs the main start-up on a harness from StartGame to the "Home" scene, with sign-in switched
 * off. BuildSwitcher supplies the scene switcher and its loading bar, BuildStartUp the object that
 * carries the contexts. Start-up waits for the configuration fetch or for 5 seconds, loads the
 * player data and, after further delays, opens "Home"; the tests cut in by destroying the context,
 * offering an update or pausing. They advance engine time and then look at the scene, the loaded
 * flag and the saved file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "backend/ABTest/ABService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/AppUpdate.h"
#include "engine/storage/Storage.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/GameContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"

namespace {

using namespace OrvaneTeam;

// The scene switcher with its bar, showing.
LoadingPanel* BuildSwitcher() {
  // An empty scene is enough, since the tests look only at its name.
  engine::SceneManager::Register("Home", [](engine::Scene&) {});
  auto* switcher = engine::GameObject::Create("ScenesManagement");
  switcher->AddComponent<ScenesManagement>();
  auto* panelObject = engine::GameObject::Create("LoadingPanel", &switcher->transform());
  auto* panel = panelObject->AddComponent<LoadingPanel>();
  panel->imgFill = engine::GameObject::Create("Fill", &panelObject->transform())->AddComponent<engine::Image>();
  panel->loadingTxt = engine::GameObject::Create("Text", &panelObject->transform())->AddComponent<engine::Text>();
  switcher->GetComponent<ScenesManagement>()->loadingPanel = panel;
  panel->ShowLoading();
  return panel;
}

// The start-up object without sign-in (provider type None).
MainContext* BuildStartUp(bool withGameContext) {
  auto* root = engine::GameObject::Create("StartUp");
  auto* auth = root->AddComponent<AuthContext>();
  auth->authProviderType = Tessmor::AuthProviderType::None;
  auto* main = root->AddComponent<MainContext>();
  root->AddComponent<ObjectPool>();
  // With a GameContext the test makes no StartGame call of its own; without one MainContext is
  // initialised here and the test calls StartGame.
  if (withGameContext) {
    root->AddComponent<GameContext>();
  } else {
    main->InitContext();
  }
  return main;
}

// The scene alone is not enough: the player data has to be loaded as well.
bool AtHome() { return engine::SceneManager::GetActiveScene()->name() == "Home" && MainContext::loadedData(); }

class MainContextTest : public ::testing::Test {
 protected:
  void SetUp() override { panel = BuildSwitcher(); }
  // Hides the free function of the same name, hence the leading ::, and keeps the result in main.
  MainContext* BuildStartUp(bool withGameContext) { return main = ::BuildStartUp(withGameContext); }

  engine::testing::Harness h;
  LoadingPanel* panel = nullptr;
  MainContext* main = nullptr;
};

TEST_F(MainContextTest, AFetchedConfigurationEndsTheWaitAtOnceAndTheBarStandsAt12Percent) {
  Tessmor::ABService::Init();
  // The fetch is complete before the start, so reaching "Home" within 2 s shows that the 5 s wait
  // was cut short.
  ASSERT_TRUE(h.RunUntil([] { return Tessmor::ABService::IsFetchCompleted(); }, 1.0));
  BuildStartUp(false)->StartGame();
  EXPECT_NEAR(panel->fill(), 0.12f, 1e-4);
  main->StartGame();  // ignored while running
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 2.0));
  EXPECT_EQ(PlayerData::storageData->versionSave, 0);  // a new state's -1, raised once
}

// The first save is written in the background; the frames of the start-up must not depend on how long it takes.
TEST(MainContextDisk, ASlowDiskDelaysNoFrameOfTheStartUp) {
  // Frames from StartGame to "Home" on a fresh engine whose file writes each take `delay` of real time.
  const auto framesToHome = [](std::chrono::milliseconds delay) {
    engine::testing::Harness h;
    engine::Storage::SetWriteDelayForTesting(delay);
    BuildSwitcher();
    Tessmor::ABService::Init();
    EXPECT_TRUE(h.RunUntil([] { return Tessmor::ABService::IsFetchCompleted(); }, 1.0));
    BuildStartUp(false)->StartGame();
    const int start = engine::Runtime::Instance().frameCount;
    EXPECT_TRUE(h.RunUntil([] { return AtHome(); }, 2.0));
    EXPECT_TRUE(engine::Storage::Exists(PlayerData::PlayerStorageDataPath()));
    return engine::Runtime::Instance().frameCount - start;
  };
  // Frames are counted instead of time, so the two runs can be compared exactly; a start-up that
  // waited frame by frame for the write would need more of them at 150 ms.
  EXPECT_EQ(framesToHome(std::chrono::milliseconds(150)), framesToHome(std::chrono::milliseconds(0)));
}

TEST_F(MainContextTest, WithNoFetchTheStartUpWaitsTheFull5Seconds) {
  BuildStartUp(false)->StartGame();
  // ABService::Init is not called, so no fetch completes. 4.9 s is just inside the 5 s wait, and
  // the 1 s allowed below covers its end and the final delays.
  h.RunFor(4.9);
  EXPECT_FALSE(MainContext::loadedData());
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 1.0));
}

// The start-up is bound to its context: destroyed during the configuration wait or the final delays, it stops
// there and never reaches "Home".
TEST_F(MainContextTest, AContextDestroyedDuringTheConfigurationWaitStopsItsStartUp) {
  BuildStartUp(false)->StartGame();
  h.RunFor(1.0);
  engine::Object::Destroy(&main->gameObject());
  // Ends at 9 s, well past the 5.9 s within which an undisturbed start-up reaches "Home".
  h.RunFor(8.0);
  EXPECT_NE(engine::SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(MainContextTest, AContextDestroyedDuringTheFinalDelaysStopsItsStartUp) {
  BuildStartUp(false)->StartGame();
  ASSERT_TRUE(h.RunUntil([] { return MainContext::loadedData(); }, 8.0));
  // The data is loaded but "Home" is not open yet, so the context goes during the final delays.
  engine::Object::Destroy(&main->gameObject());
  h.RunFor(3.0);
  EXPECT_NE(engine::SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(MainContextTest, AnAvailableUpdateStopsTheStartUpBehindThePrompt) {
  auto updates = std::make_shared<engine::LocalAppUpdateService>();
  updates->SetUpdateAvailable(true);
  // Installed before the start-up object is built, so that its update check asks this service.
  engine::AppUpdate::Install(updates);
  BuildStartUp(true);
  h.RunFor(8.0);
  EXPECT_FALSE(MainContext::loadedData());
  EXPECT_FALSE(main->isStarting());
}

TEST_F(MainContextTest, PauseSavesWithOneMoreSessionAndNothingBeforeTheFirstStartUp) {
  BuildStartUp(false);
  engine::Runtime::Instance().SetApplicationPause(true);
  // Waiting for the writer first makes a missing file mean that nothing was saved, not that a save
  // is still under way.
  PlayerDataStorage::WaitForWrites();
  EXPECT_FALSE(engine::Storage::Exists(PlayerData::PlayerStorageDataPath()));
  engine::Runtime::Instance().SetApplicationPause(false);

  main->StartGame();
  ASSERT_TRUE(h.RunUntil([&] { return AtHome(); }, 6.0));
  const int session = PlayerData::storageData->Session;
  engine::Runtime::Instance().SetApplicationPause(true);
  PlayerDataStorage::WaitForWrites();
  engine::Runtime::Instance().SetApplicationPause(false);
  // Only the saved text carries session + 1; the count in memory stays as it was.
  EXPECT_EQ(PlayerData::storageData->Session, session);
  auto saved = engine::Storage::ReadText(PlayerData::PlayerStorageDataPath());
  ASSERT_TRUE(saved.text);
  EXPECT_NE(saved.text->find("\"Session\":" + std::to_string(session + 1)), std::string::npos);
}

}  // namespace
