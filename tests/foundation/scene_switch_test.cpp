/*
 * Exercises the switch between scenes, from the loading bar to the callbacks around a load. The
 * fixture builds a manager with the loading panel as its child and wires the panel's image and
 * text by hand. Tests call the panel, the manager or the static SceneLoader, then run the harness,
 * because hiding the panel and loading a scene take frames to complete. The login hooks and the
 * loader's handles are reached through static calls, not through the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/SceneLoader.h"
#include "foundation/SceneManager/ScenesManagement.h"

using engine::LogLevel;

namespace {

// The panel is a child of the manager's object, so it stays alive with the manager when a scene
// load clears the rest.
class SceneSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = engine::GameObject::Create("ScenesManagement");
    manager = root->AddComponent<ScenesManagement>();
    auto* panelObject = engine::GameObject::Create("LoadingPanel", &root->transform());
    panel = panelObject->AddComponent<LoadingPanel>();
    panel->imgFill = engine::GameObject::Create("Fill", &panelObject->transform())->AddComponent<engine::Image>();
    panel->loadingTxt = engine::GameObject::Create("Text", &panelObject->transform())->AddComponent<engine::Text>();
    // The manager reaches the panel through this field, so it has to be set before
    // OpenServicesScene resets the bar.
    manager->loadingPanel = panel;
  }
  engine::testing::Harness harness;
  ScenesManagement* manager = nullptr;
  LoadingPanel* panel = nullptr;
};

TEST_F(SceneSwitchTest, TheBarOnlyGrowsAndStopsTakingSmallStepsAt95Percent) {
  int done = 0;
  panel->_onDone = [&] { ++done; };
  struct Step {
    float start;
    bool increase;
    float value;
    float expectedFill;
    const char* expectedText;
    int expectedDone;
  };
  // A null text means the label must stay as it was. 0.94 is below the 0.95 cap, so its step is
  // still taken, while 0.95 is not below it. 0.125 is 12.5 percent, shown as 13.
  const Step steps[] = {
      {0.94f, true, 0.1f, 1.0f, "Loading...100%", 1},  // 1.04 clamped, and done
      {0.95f, true, 0.1f, 0.95f, nullptr, 0},          // at the cap: nothing
      {0.5f, false, 0.3f, 0.5f, nullptr, 0},           // never backwards
      {0.0f, false, 0.125f, 0.125f, "Loading...13%", 0},
      {0.2f, false, 1.7f, 1.0f, "Loading...100%", 1},
  };
  for (const auto& s : steps) {
    // Resets the bar to 0 for each row. Without it, the full bar left by the first row would make
    // the later, lower start values count as steps backwards.
    panel->ShowLoading();
    panel->SetPercent(s.start);
    // Cleared after the start value is set, so that the count covers the tested step alone.
    done = 0;
    std::string before = panel->loadingTxt->text();
    if (s.increase) panel->IncreasePercent(s.value); else panel->SetPercent(s.value);
    EXPECT_FLOAT_EQ(panel->fill(), s.expectedFill) << s.start << " / " << s.value;
    EXPECT_EQ(panel->loadingTxt->text(), s.expectedText ? std::string(s.expectedText) : before);
    EXPECT_EQ(done, s.expectedDone);
  }
}

TEST_F(SceneSwitchTest, HidingWaitsForGameTimeToRun) {
  panel->ShowLoading();
  engine::Time::SetTimeScale(0);
  panel->HideLoadingPanel();
  // With game time stopped the bar still fills up, but the panel must stay visible however much
  // real time passes.
  harness.RunFor(1.0);
  EXPECT_FLOAT_EQ(panel->fill(), 1.0f);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  engine::Time::SetTimeScale(1);
  harness.RunFor(0.2);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(SceneSwitchTest, OpenServicesShowsTheBarAndLoadsServicesOverEverythingButItself) {
  bool built = false;
  engine::SceneManager::Register("Services", [&](engine::Scene&) {
    built = true;
    engine::GameObject::Create("StartUp");
  });
  auto* doomed = engine::GameObject::Create("BootstrapOnly");
  // Taken before the load, as the raw pointer cannot be used to ask whether the object is gone.
  engine::Ref<engine::GameObject> doomedRef(doomed);
  harness.RunFrames(1);
  // Gives the bar a value other than 0, so that the reset by OpenServicesScene can be seen.
  panel->SetPercent(0.5f);
  manager->OpenServicesScene();
  EXPECT_FLOAT_EQ(panel->fill(), 0.0f);
  harness.RunFrames(3);
  EXPECT_TRUE(built);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Services");
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(ScenesManagement::GetInstance(), manager);
  EXPECT_TRUE(panel->gameObject().activeSelf());  // the sequence never hides the panel
}

TEST_F(SceneSwitchTest, FastLoginWithoutSavedCredentialsOnlyLogs) {
  panel->OnLoginFast();
  EXPECT_TRUE(harness.HasLog(LogLevel::Error, "Please register or login with username and password first!"));
  int logins = 0;
  // Replacing the two hooks switches the same call from the logged error to the login branch,
  // without a real login.
  LoadingPanel::Hooks().hasSavedCredentials = [] { return true; };
  LoadingPanel::Hooks().loginWithSavedCredentials = [&] { ++logins; };
  panel->OnLoginFast();
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(harness.HasLog(LogLevel::Info, "Auto login with saved credentials..."));
}

// Implements both callbacks on one component, so the counts show which side of the load has been
// reported.
class Listener : public engine::Behaviour, public IOnSceneLoaded, public IOnBeforeLoadScene {
 public:
  int before = 0, after = 0;
  void OnSceneLoaded() override { ++after; }
  void OnBeforeLoadScene() override { ++before; }
};

TEST_F(SceneSwitchTest, SceneLoaderTellsItsHandlesAroundASingleLoad) {
  engine::SceneManager::Register("Next", [](engine::Scene&) {});
  auto* contextObject = engine::GameObject::Create("Context");
  contextObject->AddComponent<LoadSceneContext>();
  auto* listener = contextObject->AddComponent<Listener>();
  // Registers the object that carries the LoadSceneContext; the Listener beside it on the same
  // object receives the calls.
  SceneLoader::AddHandle(contextObject);
  manager->StartRoutine(SceneLoader::LoadScene("Next", engine::LoadSceneMode::Single, false));
  // Checked before any frame runs: the routine must send this callback during StartRoutine itself,
  // ahead of the load.
  EXPECT_EQ(listener->before, 1);
  harness.RunFrames(3);
  // Reading the listener here relies on its object outliving a Single load.
  EXPECT_EQ(listener->after, 1);
  EXPECT_EQ(SceneLoader::CurrentLoadingScene(), "Next");
  EXPECT_EQ(SceneLoader::GetCurrentScene(), "Next");
}

}  // namespace
