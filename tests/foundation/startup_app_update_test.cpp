/*
 * Drives the update check against a local store service whose answer and delay the tests choose,
 * on a harness that moves engine time. Start creates a context and runs the check as a routine on
 * it; the outcome shows as a flag on the context, a finish time and a captured prompt. The store
 * has to be set up before Start, after which a test advances time and compares.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/services/AppUpdate.h"
#include "engine/services/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/AppUpdate/CheckAppUpdate.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace {

// Stands in for the start-up's game context.
class FakeGameContext : public engine::Behaviour {
 public:
  bool haveNewUpdate = false;
  // Stays empty until the check's routine returns, so a test can tell waiting from done.
  std::optional<double> finishedAt;
};

// Writes through the raw pointer once the check returns, so the context has to outlive the check;
// the destroyed-context test starts the check directly instead.
engine::Routine RunCheck(FakeGameContext* context) {
  co_await CheckAppUpdate::CheckNewAppUpdateRoutine(context);
  context->finishedAt = engine::Time::realtimeSinceStartupAsDouble();
}

class AppUpdateCheckTest : public ::testing::Test {
 protected:
  AppUpdateCheckTest() {
    engine::AppUpdate::Install(store);
    CheckAppUpdate::SetPromptHandler([this](const std::string& text, std::function<void()> action) {
      promptText = text;
      promptAction = std::move(action);
    });
  }
  void Start() {
    context = engine::GameObject::Create("Services")->AddComponent<FakeGameContext>();
    started = engine::Time::realtimeSinceStartupAsDouble();
    context->StartRoutine(RunCheck(context));
  }

  // Gives a loop pass a new engine with its own store and an empty promptText. The new store has
  // to be installed again because the member now points at another object.
  void Fresh() {
    harness.reset();
    harness.emplace();
    store = std::make_shared<engine::LocalAppUpdateService>();
    engine::AppUpdate::Install(store);
    promptText.reset();
    CheckAppUpdate::SetPromptHandler([this](const std::string& text, std::function<void()> action) {
      promptText = text;
      promptAction = std::move(action);
    });
  }

  std::optional<engine::testing::Harness> harness{std::in_place};
  std::shared_ptr<engine::LocalAppUpdateService> store = std::make_shared<engine::LocalAppUpdateService>();
  FakeGameContext* context = nullptr;
  double started = 0;
  std::optional<std::string> promptText;
  std::function<void()> promptAction;
};

TEST_F(AppUpdateCheckTest, AnAnswerAt1point9SecondsWithNoUpdateLetsStartUpGoOnAtOnce) {
  store->SetAnswerDelay(1.9);
  Start();
  harness->RunFor(1.85);
  EXPECT_FALSE(context->finishedAt);
  // Brings the total to 1.95 s: past the answer at 1.9 s but short of the two-second limit, so the
  // answer and not the timeout has ended the wait.
  harness->RunFor(0.1);
  ASSERT_TRUE(context->finishedAt);
  EXPECT_NEAR(*context->finishedAt - started, 1.9, 0.04);
  EXPECT_FALSE(context->haveNewUpdate);
  EXPECT_TRUE(harness->HasLog("[InAppUpdate] No update. Availability=UpdateNotAvailable"));
  EXPECT_FALSE(harness->HasLog("timeout"));
}

TEST_F(AppUpdateCheckTest, NoAnswerWithinTwoSecondsFallsBackAndALateUpdateChangesNothing) {
  for (double delay : {-1.0, 2.5}) {
    SCOPED_TRACE(delay);
    Fresh();
    store->SetUpdateAvailable(true);
    store->SetAnswerDelay(delay);
    Start();
    harness->RunFor(1.95);
    EXPECT_FALSE(context->finishedAt);
    harness->RunFor(0.1);
    ASSERT_TRUE(context->finishedAt);
    EXPECT_NEAR(*context->finishedAt - started, 2.0, 0.04);
    EXPECT_TRUE(harness->HasLog(engine::LogLevel::Warning, "[InAppUpdate] GetAppUpdateInfo timeout -> fallback."));
    // Runs on to 3.05 s, past the answer due at 2.5 s, to show that a late update neither sets the
    // flag nor opens a prompt.
    harness->RunFor(1.0);
    EXPECT_FALSE(context->haveNewUpdate);
    EXPECT_FALSE(promptText);
  }
}

TEST_F(AppUpdateCheckTest, AnAvailableUpdateFlagsTheContextAndThePromptOpensTheStorePage) {
  engine::Application::SetIdentifier("com.example.game");
  engine::Platform::SetStoreHost("https://store.example/");
  store->SetUpdateAvailable(true);
  Start();
  harness->RunFrames(3);
  ASSERT_TRUE(context->finishedAt);
  EXPECT_TRUE(context->haveNewUpdate);
  ASSERT_TRUE(promptText);
  EXPECT_EQ(*promptText, "The new version is available. \r\nPlease update to the \r\nlatest version and log in again.");

  promptAction();
  promptAction();  // the prompt stays; each tap opens the page again
  ASSERT_EQ(engine::Platform::openedUrls().size(), 2u);
  EXPECT_EQ(engine::Platform::openedUrls()[0], "https://store.example/store/apps/details?id=com.example.game");
}

TEST_F(AppUpdateCheckTest, AContextDestroyedDuringTheWaitIsNotTouched) {
  store->SetUpdateAvailable(true);
  store->SetAnswerDelay(0.5);
  engine::Ref<FakeGameContext> ref;
  {
    auto* host = engine::GameObject::Create("Host")->AddComponent<FakeGameContext>();
    // The routine runs on host while other is the context it reports to, so destroying other
    // leaves the routine running and the check itself has to notice the loss.
    auto* other = engine::GameObject::Create("Services")->AddComponent<FakeGameContext>();
    ref = other;
    host->StartRoutine(CheckAppUpdate::CheckNewAppUpdateRoutine(other));
    engine::Object::Destroy(&other->gameObject());
  }
  harness->RunFor(1.0);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(promptText);  // the prompt still stops start-up
}

TEST_F(AppUpdateCheckTest, WithoutAnInstalledPromptTheHudShowsTheUpdatePanel) {
  // With no handler the check falls back to the HUD's panel, so the templates and the HUD have to
  // be in place before the update is found.
  CheckAppUpdate::SetPromptHandler(nullptr);
  RegisterUiShellTemplates();
  HUDSystem* hud = CreateHud();
  harness->RunFrames(1);
  store->SetUpdateAvailable(true);
  Start();
  harness->RunFrames(3);
  EXPECT_TRUE(context->haveNewUpdate);
  auto* prompt = hud->GetActivePanel<GoogleLoginPanel>();
  ASSERT_NE(prompt, nullptr);
  // The tap opens one page and must leave the panel active.
  prompt->OnBtnLoginClick();
  ASSERT_EQ(engine::Platform::openedUrls().size(), 1u);
  EXPECT_NE(hud->GetActivePanel<GoogleLoginPanel>(), nullptr);
}

}  // namespace
