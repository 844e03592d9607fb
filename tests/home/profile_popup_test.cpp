/*
 * Exercises the profile popup, its avatar grid and rename box, and the player widget of the home
 * screen. Tests change the static profile data, open the popup, tap cells and buttons as a player
 * would, and compare what is shown with what is stored. For a save, the reply is queued before the
 * tap and frames are run after it; only then can the profile be read for the result. The avatar
 * and the name have separate request paths, so each can be counted on its own.
 */
#include "account_fixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/Account/AvatarItem.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/PlayerRename.h"
#include "home/Adventure/PlayerInfoUI.h"
#include "foundation/Utils/NumberFormatter.h"

using namespace OrvaneTeam;
using accounttest::AccountScene;

namespace {

constexpr const char* kAvatarPath = "user/update-avatar";
constexpr const char* kNamePath = "user/update-display-name";

std::string Icon(const char* hero) { return std::string("HeroIconSmall_") + hero; }
// An image without a sprite gives an empty string, so it can be compared like any other name.
std::string Shown(const engine::Ref<engine::Image>& image) { return image->sprite() ? image->sprite()->name : ""; }

struct Profile : AccountScene {
  PlayerInfoPopupUI* popup = nullptr;
  void OpenPopup() { popup = Open<PlayerInfoPopupUI>(); }
  // Returns null when the popup has no cell for the hero. Cells exist for owned heroes, and they
  // are there only after the popup has been opened.
  AvatarItem* Cell(CharacterName name) {
    for (auto& cell : popup->cacheAvt)
      if (cell && cell->characterName == name) return cell.get();
    return nullptr;
  }
  // Goes through the cell's tap, so the popup's own selection logic runs. The hero must have a
  // cell, as the lookup result is used unchecked.
  void Choose(CharacterName name) {
    AvatarItem* cell = Cell(name);
    Tap(cell);
  }
  bool SaveEnabled() const { return popup->buttonSave->interactable(); }
};

}  // namespace

TEST_F(Profile, InfoAndGridFromTheProfile) {
  struct Case {
    const char* name;
    const char* avatarId;
    const char* shownName;
    const char* shownIcon;
    // None matches no cell, so the second case expects every toggle to be off: falling back to the
    // Shiba picture does not select anything in the grid.
    CharacterName selected;
  } cases[] = {
      {"Momo", "Hamster", "Momo", "HeroIconSmall_Hamster", CharacterName::Hamster},
      {"", "", "Shiba", "HeroIconSmall_Shiba", CharacterName::None},  // the default hero, and no cell is on
      {"Momo", "Rabbit", "Momo", "HeroIconSmall_Rabbit", CharacterName::Rabbit},
  };
  for (const auto& c : cases) {
    PlayerData::storageData->profile->displayName = c.name;
    PlayerData::storageData->profile->avatarId = c.avatarId;
    // The popup reads the profile when it opens, so the previous one is hidden before the next
    // case. On the first pass the pointer is still null and there is nothing to hide.
    if (popup) hud->Hide<PlayerInfoPopupUI>();
    h.RunFrames(1);
    OpenPopup();
    EXPECT_EQ(popup->txtUserName->text(), c.shownName);
    EXPECT_EQ(popup->txtUserPower->text(), NumberFormatter::Format(1234));
    EXPECT_EQ(Shown(popup->userAvatar), c.shownIcon);
    ASSERT_EQ(popup->cacheAvt.size(), 3u) << "one cell per owned hero, however often it opens";
    for (auto& cell : popup->cacheAvt) EXPECT_EQ(cell->toggle->isOn(), cell->characterName == c.selected) << c.avatarId;
  }
}

TEST_F(Profile, UnknownAvatarKeepsThePictureAndTheHomeWidgetKeepsItsOwn) {
  // Opened once with a known avatar, so that there is a picture to keep when the unknown id
  // follows.
  PlayerData::storageData->profile->avatarId = "Hamster";
  OpenPopup();
  hud->Hide<PlayerInfoPopupUI>();
  PlayerData::storageData->profile->avatarId = "Dragon";
  OpenPopup();
  EXPECT_EQ(Shown(popup->userAvatar), Icon("Hamster"));

  auto* widgetGo = engine::GameObject::Create("PlayerInfo");
  auto* widget = widgetGo->AddComponent<PlayerInfoUI>();
  widget->displayName = engine::GameObject::Create("Name", &widgetGo->transform())->AddComponent<engine::Text>();
  widget->power = engine::GameObject::Create("Power", &widgetGo->transform())->AddComponent<engine::Text>();
  widget->userAvatar = engine::GameObject::Create("Avatar", &widgetGo->transform())->AddComponent<engine::Image>();
  // A sprite of its own marks the widget's starting picture. An empty id and an unknown one must
  // both leave it, unlike the popup, which answers an empty id with the default hero.
  widget->userAvatar->SetSprite(engine::Sprite{"Frame", 1, 1});
  PlayerData::storageData->profile->displayName = "";
  for (const char* id : {"", "Dragon"}) {
    PlayerData::storageData->profile->avatarId = id;
    widget->UpdatePlayerInfo();
    EXPECT_EQ(Shown(widget->userAvatar), "Frame") << id;
    EXPECT_EQ(widget->displayName->text(), "") << "the widget shows an empty name as it is";
  }
  PlayerData::storageData->profile->avatarId = "FennecFox";
  widget->UpdatePlayerInfo();
  EXPECT_EQ(Shown(widget->userAvatar), Icon("FennecFox"));
}

TEST_F(Profile, SaveButtonFollowsTheChoiceAndHalfASecondAfterASave) {
  OpenPopup();  // Rabbit in force
  EXPECT_FALSE(SaveEnabled());
  Choose(CharacterName::Rabbit);
  EXPECT_FALSE(SaveEnabled()) << "the avatar in force";
  Choose(CharacterName::Hamster);
  EXPECT_TRUE(SaveEnabled());
  EXPECT_EQ(Shown(popup->userAvatar), Icon("Hamster"));
  // Going back to the avatar in force disables saving but leaves _cacheName on Hamster, so that
  // field cannot be read as the current choice.
  Choose(CharacterName::Rabbit);
  EXPECT_FALSE(SaveEnabled());
  EXPECT_EQ(popup->_cacheName, CharacterName::Hamster) << "the last different choice is remembered";

  Choose(CharacterName::Hamster);
  fake->Respond(kAvatarPath, 200, Ok("true"));
  Tap(popup->buttonSave);
  h.RunFrames(3);
  ASSERT_EQ(Sent(kAvatarPath), 1u);
  EXPECT_EQ(fake->last().body(), R"({"stringRequest":"Hamster"})");
  EXPECT_EQ(PlayerData::storageData->profile->avatarId, "Hamster");
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Can't get panel")) << "no home screen open";
  // FennecFox differs from the avatar just stored, so only the wait after the save can keep the
  // button disabled here.
  Choose(CharacterName::FennecFox);
  EXPECT_FALSE(SaveEnabled()) << "a choice within half a second of the save";
  h.RunFor(0.6);
  // Hamster is now the stored avatar, which makes Rabbit a real change. The button was disabled
  // for the same hero before the save.
  Choose(CharacterName::Rabbit);
  EXPECT_TRUE(SaveEnabled());
}

TEST_F(Profile, RefusedSavePutsTheAvatarInForceBack) {
  OpenPopup();
  Choose(CharacterName::Hamster);
  // The HTTP status is 200 and the refusal is in the body's code, so success cannot be judged by
  // the status alone.
  fake->Respond(kAvatarPath, 200, R"({"code":40000,"message":"The hero is not owned","data":null})");
  Tap(popup->buttonSave);
  h.RunFrames(3);
  EXPECT_EQ(PlayerData::storageData->profile->avatarId, "Rabbit");
  EXPECT_EQ(popup->_characterName, CharacterName::Rabbit);
  EXPECT_TRUE(SaveEnabled()) << "the choice can be saved again";
  fake->Respond(kAvatarPath, 200, Ok("true"));
  // No cell is tapped before this second save, yet Hamster ends up stored: the refused choice is
  // remembered although _characterName has gone back to Rabbit.
  Tap(popup->buttonSave);
  h.RunFrames(3);
  EXPECT_EQ(Sent(kAvatarPath), 2u);
  EXPECT_EQ(PlayerData::storageData->profile->avatarId, "Hamster");
}

TEST_F(Profile, RenameCountsDownRefusesEmptyAndStoresTheAnswer) {
  OpenPopup();
  Tap(popup->buttonRename);
  PlayerRename* box = popup->playerRename.get();
  ASSERT_TRUE(box->gameObject().activeSelf());
  EXPECT_EQ(box->txtInfo->text(), "16 Characters remaining");
  box->inputField->ActivateInputField();
  box->inputField->Type(std::string(16, 'a'));
  EXPECT_EQ(box->txtInfo->text(), "0 Characters remaining");
  box->inputField->Type("b");
  EXPECT_EQ(box->inputField->text(), std::string(16, 'a')) << "no more than maxCharacter";

  box->inputField->SetText("");
  // The holder's colour is taken before the tap, because an empty confirm turns it red and it must
  // return to exactly this value. That has happened within a quarter of a second, and no request
  // is sent.
  const engine::Color base = box->txtInputTextHolder->color();
  Tap(box->btnConfirmRename);
  EXPECT_EQ(box->txtInputTextHolder->color(), engine::Color(1, 0, 0, 1));
  h.RunFor(0.25);
  EXPECT_EQ(box->txtInputTextHolder->color(), base);
  EXPECT_EQ(Sent(kNamePath), 0u);

  box->inputField->SetText("New Name");
  // After a refusal the box stays open, its button can be used again and the stored name is
  // untouched, so the player can try again at once.
  fake->Respond(kNamePath, 200, R"({"code":40000,"message":"no","data":null})");
  Tap(box->btnConfirmRename);
  h.RunFrames(3);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Some thing error"));
  EXPECT_TRUE(box->gameObject().activeSelf());
  EXPECT_TRUE(box->btnConfirmRename->interactable());
  EXPECT_EQ(PlayerData::storageData->profile->displayName, "Momo");

  // The reply's data is a JSON string, hence the escaped quotes. Success updates the stored name
  // and the popup's text and closes the box.
  fake->Respond(kNamePath, 200, Ok("\"New Name\""));
  Tap(box->btnConfirmRename);
  h.RunFrames(3);
  EXPECT_EQ(fake->last().body(), R"({"stringRequest":"New Name"})") << "sent as typed";
  EXPECT_EQ(PlayerData::storageData->profile->displayName, "New Name");
  EXPECT_EQ(popup->txtUserName->text(), "New Name");
  EXPECT_FALSE(box->gameObject().activeSelf());
}
