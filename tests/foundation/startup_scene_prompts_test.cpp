// The start-up's prompts in the real scenes: an available update and a failed platform sign-in each stop
// start-up behind the prompt, drawn over the loading screen, whose one button the player can tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/Auth/GooglePlayAuthProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/services/AppUpdate.h"
#include "engine/services/GameServices.h"
#include "engine/services/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/MainContext.h"
#include "scenes/GameSetup.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/HUDSystem.h"

namespace {

using OrvaneTeam::GoogleLoginPanel;
using OrvaneTeam::HUDSystem;

class StartUpPrompts : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetIdentifier("com.example.game");
    engine::Platform::SetStoreHost("https://store.example/");
    engine::AppUpdate::Install(update);
    engine::GameServices::Install(services);
    engine::Prefs::SetString("TOSAgreed", "True");
    OrvaneTeam::GameSetup::RegisterAll();
  }

  // Starts the program and waits until the prompt is open.
  GoogleLoginPanel* StartAndWaitForPrompt() {
    engine::SceneManager::LoadScene("Init");
    GoogleLoginPanel* prompt = nullptr;
    h.RunUntil(
        [&] {
          HUDSystem* hud = HUDSystem::Instance();
          prompt = hud != nullptr ? hud->GetActivePanel<GoogleLoginPanel>() : nullptr;
          return prompt != nullptr;
        },
        20.0);
    return prompt;
  }

  // Taps the prompt's button where it is on the screen, as a player does.
  void TapButton(GoogleLoginPanel& prompt) {
    engine::GameObject* button = nullptr;
    for (engine::Transform* t : prompt.gameObject().GetComponentsInChildren<engine::Transform>(true))
      if (t->gameObject().name() == "BtnLogin") button = &t->gameObject();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(engine::EventSystem::Raycast(engine::testing::Pointer::CenterOf(*button)).gameObject, button)
        << "something covers the prompt's button";
    engine::testing::Pointer::Tap(engine::testing::Pointer::CenterOf(*button));
    h.RunFrames(2);
  }

  engine::testing::Harness h;
  std::shared_ptr<engine::LocalAppUpdateService> update = std::make_shared<engine::LocalAppUpdateService>();
  std::shared_ptr<engine::LocalGameServices> services = std::make_shared<engine::LocalGameServices>();
};

TEST_F(StartUpPrompts, AnAvailableUpdateStopsOnThePromptWhoseButtonOpensTheStorePage) {
  update->SetUpdateAvailable(true);
  GoogleLoginPanel* prompt = StartAndWaitForPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Services");
  EXPECT_FALSE(h.HasLog("Can't find UI Panel"));
  ASSERT_TRUE(prompt->txtDes);
  EXPECT_EQ(prompt->txtDes->text(),
            "The new version is available. \r\nPlease update to the \r\nlatest version and log in again.");

  TapButton(*prompt);
  ASSERT_EQ(engine::Platform::openedUrls().size(), 1u);
  EXPECT_EQ(engine::Platform::openedUrls()[0], "https://store.example/store/apps/details?id=com.example.game");
  // Start-up never goes on: no data is loaded and the prompt stays.
  h.RunFor(10.0);
  EXPECT_FALSE(OrvaneTeam::MainContext::loadedData());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Services");
  EXPECT_EQ(HUDSystem::Instance()->GetActivePanel<GoogleLoginPanel>(), prompt);
}

TEST_F(StartUpPrompts, AFailedPlatformSignInOpensThePromptWhoseButtonOpensTheServicesStorePage) {
  services->SetSignInResult(engine::SignInStatus::Canceled);
  GoogleLoginPanel* prompt = StartAndWaitForPrompt();
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(h.HasLog("Can't find UI Panel"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Login Unsuccessful: Canceled. "));
  ASSERT_TRUE(prompt->txtDes);
  EXPECT_EQ(prompt->txtDes->text(),
            "Your Google Play Game \r\nServices version is outdated. \r\nPlease update to the \r\nlatest version and "
            "log in again.");

  TapButton(*prompt);
  ASSERT_EQ(engine::Platform::openedUrls().size(), 1u);
  EXPECT_EQ(engine::Platform::openedUrls()[0], Tessmor::GooglePlayAuthProvider::StorePage);
  // Outside its box the prompt takes no taps: the loading screen's sign-in button beneath stays usable.
  const engine::RaycastResult corner = engine::EventSystem::Raycast({5, 5});
  EXPECT_FALSE(corner.gameObject != nullptr && corner.gameObject->transform().IsChildOf(prompt->transform()));
  EXPECT_FALSE(OrvaneTeam::MainContext::loadedData());
}

}  // namespace
