/*
 * Tests the rules for typed text and web addresses, the two sign-in forms, the settings screen and
 * the deletion of an account. The forms clean their texts, refuse to send if one ends up empty,
 * and need the password provider to be installed. Deletion runs from the settings screen through a
 * confirmation word to the server, and local data is erased after the server agrees. Preferences,
 * the secure store, the save file and the application version live outside the fixture, so tests
 * write the values they depend on.
 */
#include <filesystem>
#include <fstream>

#include "account_fixture.h"
#include "backend/Auth/AuthExt.h"
#include "backend/Auth/UserPasswordAuthProvider.h"
#include "engine/core/Application.h"
#include "engine/services/PackageInfo.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Contexts/AuthContext.h"
#include "home/Account/AccountText.h"
#include "home/Account/DeleteUserPanel.h"
#include "home/Account/LoginPanel.h"
#include "home/Account/RegisterPanel.h"
#include "home/Account/SettingPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/Sound/SoundManager.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

TEST(AccountTextRules, CleaningKeepsLettersDigitsAndThreeSymbols) {
  // Besides letters and digits, the dot, the at sign and the underscore stay. Blanks and other
  // symbols go, also in the middle, and so does a byte that is not valid UTF-8. The last literal
  // is split in two because the hex escape would otherwise take in the "b" that follows.
  struct Case {
    const char* raw;
    const char* clean;
  } cases[] = {
      {"  momo.cat@mail_box! ", "momo.cat@mail_box"},
      {"a b!c#1", "abc1"},
      {"J\xC3\xBCrgen_\xE6\x9D\xB1", "J\xC3\xBCrgen_\xE6\x9D\xB1"},  // letters of any script stay
      {"!!! ", ""},
      {"bad\xFF" "byte", "badbyte"},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountText::CleanInput(c.raw), c.clean) << c.raw;
  EXPECT_EQ(LoginPanel::CleanInput("x y"), "xy");
  EXPECT_EQ(RegisterPanel::CleanInput("x y"), "xy");
}

// The scheme is compared without regard to case, and a scheme with no host after it is refused.
TEST(AccountTextRules, OnlyWebAddressesOpen) {
  EXPECT_TRUE(AccountText::IsWebAddress("https://mint.example/a"));
  EXPECT_TRUE(AccountText::IsWebAddress("HTTP://mint.example"));
  for (const char* url : {"", "http://", "javascript:alert(1)", "file:///etc/passwd", "intent://x", "ftp://a"})
    EXPECT_FALSE(AccountText::IsWebAddress(url)) << url;
}

// Puts both forms on plain objects outside the HUD. The platform provider is active at first, so a
// test that expects a request has to call UsePasswordProvider before it taps.
struct SignInForms : AccountScene {
  LoginPanel* login = nullptr;
  RegisterPanel* form = nullptr;
  void SetUp() override {
    AccountScene::SetUp();
    engine::GameObject::Create("Auth")->AddComponent<AuthContext>();  // installs the platform provider
    auto* loginGo = engine::GameObject::Create("LoginPanel");
    auto* registerGo = engine::GameObject::Create("RegisterPanel");
    // The panels are attached here and not by a template, so they can be looked up on the two
    // objects afterwards.
    AttachSignInForms(*loginGo, *registerGo);
    h.RunFrames(1);
    login = loginGo->GetComponent<LoginPanel>();
    form = registerGo->GetComponent<RegisterPanel>();
  }
  void UsePasswordProvider() {
    Tessmor::AuthExt::SetAuthProvider(std::make_shared<Tessmor::UserPasswordAuthProvider>());
  }
};

// Cleaning applies to the name alone. The password keeps its leading blank and its symbols, since
// a changed password would no longer match the one the player chose.
TEST_F(SignInForms, LoginSendsTheCleanedNameAndThePasswordAsTyped) {
  UsePasswordProvider();
  login->txtUserName->SetText("  momo.cat@x_y! ");
  login->txtPassword->SetText(" p@ss w0rd!#");
  Tap(login->btnLogin);
  ASSERT_EQ(Sent("auth/login"), 1u);
  EXPECT_EQ(fake->last().body(), R"({"username":"momo.cat@x_y","password":" p@ss w0rd!#"})");
  EXPECT_FALSE(login->gameObject().activeSelf());
  // Searches the log for a piece of the password, so a line that quotes it in part would be found
  // as well.
  for (const auto& line : h.logs()) EXPECT_EQ(line.message.find("w0rd"), std::string::npos) << line.message;
}

TEST_F(SignInForms, EmptyOrCleanedAwayTextsAndTheWrongProviderSendNothing) {
  login->txtUserName->SetText("momo");
  login->txtPassword->SetText("secret");
  // With the wrong provider the form logs an error and stays open, although both texts are filled
  // in.
  Tap(login->btnLogin);  // the platform provider is installed
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Auth provider is not UserPasswordAuthProvider"));
  EXPECT_TRUE(login->gameObject().activeSelf());

  UsePasswordProvider();
  // This name is not empty as typed but is empty after cleaning, so the check has to come after
  // the cleaning.
  login->txtUserName->SetText("!!! ");
  Tap(login->btnLogin);
  login->txtUserName->SetText("momo");
  login->txtPassword->SetText("");
  Tap(login->btnLogin);
  form->txtUserName->SetText("momo");
  form->txtPassword->SetText("pw");
  form->txtDisplayName->SetText("Momo");
  form->txtEmail->SetText("  ");
  Tap(form->btnRegister);
  // Covers all four attempts above: the wrong provider, a name cleaned away, an empty password and
  // a blank email.
  EXPECT_EQ(fake->requests().size(), 0u);
  EXPECT_TRUE(login->gameObject().activeSelf());
  EXPECT_TRUE(form->gameObject().activeSelf());
}

// Name, display name and email are cleaned and the password is not: "momo cat" becomes "momocat"
// while "p w!" stays as it is.
TEST_F(SignInForms, RegisterSendsTheFourTexts) {
  UsePasswordProvider();
  form->txtUserName->SetText("momo cat");
  form->txtPassword->SetText("p w!");
  form->txtDisplayName->SetText("Momo!");
  form->txtEmail->SetText(" m@x.io ");
  Tap(form->btnRegister);
  ASSERT_EQ(Sent("auth/register"), 1u);
  EXPECT_EQ(fake->last().body(), R"({"username":"momocat","password":"p w!","displayName":"Momo","email":"m@x.io"})");
  EXPECT_FALSE(form->gameObject().activeSelf());
}

TEST_F(AccountScene, VersionLabelWithAndWithoutABuildNumber) {
  engine::Application::SetVersion("1.2.3");
  engine::PackageInfo::SetVersionCode(42);
  EXPECT_EQ(Open<SettingPanel>()->txtBuildver->text(), "Version 1.2.3.42-Prod");
  // Without a build number the label drops that part along with its dot, and the failure is logged
  // as an error.
  engine::PackageInfo::SetVersionCode(std::nullopt);
  EXPECT_EQ(SettingPanel::BuildLabel(), "Version 1.2.3-Prod");
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "error get version code "));
  // The version is global to the process, so it is set back for the tests that run after this one.
  engine::Application::SetVersion("1.0.0");
}

TEST_F(AccountScene, SettingsSlidersFollowTheSoundManagerAndMusicOffReadsZero) {
  auto* soundGo = engine::GameObject::Create("SoundManager");
  auto* sound = soundGo->AddComponent<SoundManager>();
  h.RunFrames(1);
  sound->SetEffectVolume(0.4f);
  sound->SetMusicVolume(0.7f);
  // Set before the panel opens, because opening is when the sliders take their values.
  PlayerData::storageData->isOnMusic = false;
  auto* settings = Open<SettingPanel>();
  // Music is switched off, so the slider reads 0 in spite of the volume of 0.7, and the stored
  // music volume becomes 0 as well. The effect volume is unaffected.
  EXPECT_FLOAT_EQ(settings->_musicSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(SoundManager::kMusicVolumeKey, -1), 0.0f);
  EXPECT_FLOAT_EQ(settings->_soundSlider->value(), 0.4f);
  // The link works in both directions: moving the slider changes the volume in the sound manager.
  settings->_soundSlider->SetValue(0.9f);
  EXPECT_FLOAT_EQ(sound->EffectVolume(), 0.9f);
}

// Reaches the deletion panel the way a player does, through the settings screen. It then creates a
// save file and stored credentials, so a test can see whether they were erased or kept.
struct AccountDeletion : AccountScene {
  DeleteUserPanel* panel = nullptr;
  void SetUp() override {
    AccountScene::SetUp();
    auto* settings = Open<SettingPanel>();
    Tap(settings->deleteUserDataButton);
    h.RunFrames(1);
    panel = hud->GetActivePanel<DeleteUserPanel>();
    ASSERT_NE(panel, nullptr);
    std::ofstream(PlayerData::PlayerStorageDataPath()) << "{}";
    engine::Prefs::SetString(Tessmor::UserPasswordAuthProvider::kUsernameKey, "momo");
    engine::SecureStore::Set(Tessmor::UserPasswordAuthProvider::kPasswordKey, "secret");
  }
  void Confirm(const std::string& word) {
    panel->inputField->SetText(word);
    Tap(panel->confirmButton);
  }
};

TEST_F(AccountDeletion, OnlyTheExactWordAsksTheServer) {
  // The comparison is exact: other capitals or a blank at either end do not count, and nothing is
  // trimmed.
  for (const char* word : {"", "confirm", "Confirm ", " Confirm", "CONFIRM"}) Confirm(word);
  EXPECT_EQ(Sent("game/delete-user"), 0u);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(Message(), "");
}

TEST_F(AccountDeletion, SuccessForgetsTheAccountThenTheMessageQuits) {
  // The delay keeps the first request waiting while the button is tapped again. Each tap runs one
  // frame, so the answer comes during the five frames run below.
  fake->Respond("game/delete-user", 200, R"({"code":20000,"message":"","data":null})", 3);
  Confirm("Confirm");
  Tap(panel->confirmButton);  // a second tap while the first waits
  EXPECT_EQ(Sent("game/delete-user"), 1u);
  EXPECT_EQ(fake->last().body(), "");
  EXPECT_EQ(Message(), "") << "nothing is promised before the server answered";
  h.RunFrames(5);
  EXPECT_EQ(Message(), DeleteUserPanel::kExitMessage);
  // The save file, the stored name, the password and the data in memory all have to go. Were the
  // data in memory kept, the next save would write the file again.
  EXPECT_FALSE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
  EXPECT_FALSE(engine::Prefs::HasKey(Tessmor::UserPasswordAuthProvider::kUsernameKey));
  EXPECT_FALSE(engine::SecureStore::Get(Tessmor::UserPasswordAuthProvider::kPasswordKey).has_value());
  EXPECT_FALSE(PlayerData::storageData) << "no later save can bring the file back";
  EXPECT_FALSE(engine::Application::quitRequested());
  // Closing the message is what quits the game, so the player can read it first.
  Tap(ShowMessagePanel::Instance->_closeBtn);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(AccountDeletion, RefusalOrTransferFailureKeepsTheGameAndItsData) {
  // Two failures follow each other. A refusal shows the server's own message, and a broken
  // connection, which brings none, shows the panel's fixed text.
  fake->Respond("game/delete-user", 200, R"({"code":50000,"message":"Try later","data":null})");
  Confirm("Confirm");
  h.RunFrames(3);
  EXPECT_EQ(Message(), "Try later");
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Clear Error"));
  Tap(ShowMessagePanel::Instance->_closeBtn);
  fake->FailConnection("game/delete-user", "connection refused");
  // The word is still in the field, so a tap alone sends the second request.
  Tap(panel->confirmButton);  // usable again after the refusal
  h.RunFrames(3);
  EXPECT_EQ(Sent("game/delete-user"), 2u);
  EXPECT_EQ(Message(), DeleteUserPanel::kFailedMessage);
  Tap(ShowMessagePanel::Instance->_closeBtn);
  // Closing a failure message must not quit, unlike closing the one shown after a successful
  // deletion.
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_TRUE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
  EXPECT_TRUE(engine::Prefs::HasKey(Tessmor::UserPasswordAuthProvider::kUsernameKey));
  EXPECT_TRUE(PlayerData::storageData);
}
