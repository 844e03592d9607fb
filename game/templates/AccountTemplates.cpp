/*
 * Builds the account screens' object trees in code and registers each builder under a template
 * name. A panel builder puts the panel component on the root, lays the widgets under a body node
 * and stores pointers to them in the panel's fields. "AvatarItem" and "TopItem" are smaller parts
 * that the player popup and the leaderboard fetch while being built, so both must be registered by
 * then. AddAccountPanelSources() offers the finished panels to a scene's HUD, while
 * AttachSignInForms() fills two existing objects directly, without a template.
 */
#include "templates/AccountTemplates.h"
#include "templates/TemplateParts.h"

#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/CharIconApply.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "home/Account/AvatarItem.h"
#include "home/Account/DeleteUserPanel.h"
#include "home/Account/LeaderBoardFigure.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DayItem.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/LoginPanel.h"
#include "home/Account/MintPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/PlayerRename.h"
#include "home/Account/RegisterPanel.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "home/Account/TopItem.h"
#include "home/Account/WalletInfoPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// The names must match the keys used in RegisterAccountTemplates(). A new screen needs an entry
// here as well as a Register() call, or AddAccountPanelSources() does not offer it to the HUD; a
// name without a template is skipped silently. "AvatarItem" and "TopItem" are absent because they
// are parts of panels, not panels.
constexpr const char* kPanelTemplates[] = {"SettingPanel",     "DeleteUserPanel", "PlayerInfoPopupUI",
                                           "WalletInfoPanel",  "Login7DaysPanel", "LeaderBoardPanel",
                                           "MintPanel",        "TestNetPanel"};
constexpr int kRenameMaxCharacters = 16;
constexpr const char* kAvatarTable = "CharIconApply";

using TemplateParts::Node;

// A label; `plain` for texts other players wrote, whose markup is shown and never applied.
engine::Text* Label(GameObject& parent, const char* name, Vector2 at, bool plain = false) {
  return TemplateParts::Label(parent, name, {500, 60}, at, plain);
}

engine::Image* Picture(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  return TemplateParts::Picture(parent, name, size, at, false);
}

ButtonBase* Button(GameObject& parent, const char* name, Vector2 at, Vector2 size = {220, 90}) {
  return TemplateParts::GameButton(parent, name, size, at);
}

// Makes two labels under the field: the typed text is plain, so markup a player enters is shown as
// written, while the placeholder is the game's own text. `placeholder` is an optional out pointer
// for a caller that also needs the hint label; null means it is not wanted.
engine::InputField* Input(GameObject& parent, const char* name, Vector2 at, engine::Text** placeholder = nullptr) {
  GameObject& go = Node(parent, name, {600, 80}, at);
  go.AddComponent<engine::Image>();
  auto* field = go.AddComponent<engine::InputField>();
  field->SetTextComponent(Label(go, "Text", {}, true));
  engine::Text* holder = Label(go, "Placeholder", {});
  field->SetPlaceholder(holder);
  if (placeholder != nullptr) *placeholder = holder;
  return field;
}

engine::Slider* VolumeSlider(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {600, 60}, at);
  go.AddComponent<engine::Image>();
  auto* slider = go.AddComponent<engine::Slider>();
  // The slider starts at 1 without raising a change event, so building the template cannot be
  // mistaken for a player moving it.
  slider->SetValueWithoutNotify(1);
  return slider;
}

std::optional<engine::Sprite> Sprite(const char* key) { return engine::ContentStore::ReadSprite(key); }

// A full-screen panel root with its dim background, and the popup body in its middle.
template <class P>
P* Screen(GameObject& root, GameObject*& body, Vector2 bodySize = {1000, 1600}) {
  // `body` is only written here, never read beforehand, so callers may pass a null pointer and
  // must use it after this call.
  auto* panel = TemplateParts::FullScreen<P>(root, true);
  body = &Node(root, "Body", bodySize);
  body->AddComponent<engine::Image>();
  return panel;
}

void BuildSetting(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<SettingPanel>(root, body, {900, 1000});
  panel->_musicSlider = VolumeSlider(*body, "MusicSlider", {0, 250});
  panel->_soundSlider = VolumeSlider(*body, "SoundSlider", {0, 100});
  panel->txtBuildver = Label(*body, "TxtBuildVersion", {0, -400});
  panel->deleteUserDataButton = Button(*body, "BtnDeleteUserData", {0, -200});
  panel->_languageDropDown = &Node(*body, "LanguageDropDown", {400, 80}, {0, -50});
}

void BuildDeleteUser(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<DeleteUserPanel>(root, body, {900, 700});
  panel->tapToHide = false;
  // This builder only shows the hint and does not check the input, so the word named here has to
  // agree with what DeleteUserPanel accepts.
  Label(*body, "TxtHint", {0, 200})->SetText("Type \"Confirm\" to delete your account.");
  panel->inputField = Input(*body, "InputConfirm", {0, 50});
  panel->confirmButton = Button(*body, "BtnConfirm", {150, -200});
  panel->cancelButton = Button(*body, "BtnCancel", {-150, -200});
}

void BuildAvatarItem(GameObject& root) {
  // The root arrives without a RectTransform, so one is added before its size can be set. Image,
  // button, toggle and AvatarItem all share this root; the avatar picture alone is a child.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({160, 160});
  root.AddComponent<engine::Image>();
  root.AddComponent<DataButton>();
  root.AddComponent<ButtonBase>();
  auto* item = root.AddComponent<AvatarItem>();
  item->avatarImage = Picture(root, "Avatar", {140, 140}, {});
  item->toggle = root.AddComponent<engine::Toggle>();
}

void BuildPlayerRename(GameObject& body, PlayerInfoPopupUI& popup) {
  GameObject& box = Node(body, "PlayerRename", {900, 600});
  box.AddComponent<engine::Image>();
  // The limit is set before the box first wakes.
  auto* rename = box.AddComponent<PlayerRename>();
  rename->maxCharacter = kRenameMaxCharacters;
  // Unlike the other forms, this one keeps a pointer to the placeholder label too, so Input()
  // hands it back through `holder`.
  engine::Text* holder = nullptr;
  rename->inputField = Input(box, "InputName", {0, 100}, &holder);
  rename->txtInputTextHolder = holder;
  rename->txtInfo = Label(box, "TxtInfo", {0, 0});
  rename->btnConfirmRename = Button(box, "BtnConfirmRename", {150, -200});
  rename->btnCancel = Button(box, "BtnCancelRename", {-150, -200});
  // The box is built together with the popup but starts switched off; the popup reaches it through
  // playerRename to open it.
  box.SetActive(false);
  popup.playerRename = rename;
}

void BuildPlayerInfoPopup(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<PlayerInfoPopupUI>(root, body);
  panel->txtUserName = Label(*body, "TxtUserName", {100, 650}, true);
  panel->txtUserPower = Label(*body, "TxtUserPower", {100, 580});
  panel->userAvatar = Picture(*body, "UserAvatar", {200, 200}, {-300, 620});
  panel->buttonRename = Button(*body, "BtnRename", {350, 650});
  panel->buttonClose = Button(*body, "BtnClose", {420, 760}, {90, 90});
  panel->buttonSave = Button(*body, "BtnSave", {0, -700});
  panel->avatarTab = &Node(*body, "AvatarTab", {900, 80}, {0, 450});
  GameObject& grid = Node(*body, "AvatarGrid", {900, 1000}, {0, -100});
  grid.AddComponent<engine::ToggleGroup>();
  panel->avatarParent = &grid.transform();
  // A copy of the cell is placed in the grid and switched off, to serve the popup as its
  // avatarItem pattern. It remains a child of the grid, so code that counts or clears the grid's
  // children will meet this inactive one as well.
  GameObject* cell = engine::Instantiate(engine::Templates::Get("AvatarItem"), &grid.transform());
  cell->SetName("AvatarItemTemplate");
  cell->SetActive(false);
  panel->avatarItem = cell->GetComponent<AvatarItem>();
  BuildPlayerRename(*body, *panel);
}

void BuildWalletInfo(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<WalletInfoPanel>(root, body, {900, 600});
  panel->txtInfo = Label(*body, "TxtInfo", {0, 100});
  panel->btnConnect = Button(*body, "BtnConnect", {0, -150});
  // Shares its position with BtnConnect and starts hidden, so Connect shows first. Code that
  // reveals one of the two should hide the other, or they lie on top of each other.
  panel->btnCopy = Button(*body, "BtnCopy", {0, -150});
  panel->btnCopy->gameObject().SetActive(false);
}

void BuildLogin7Days(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<Login7DaysPanel>(root, body);
  panel->tapToHide = false;
  panel->bgNormal = Sprite("Login7Day_Normal");
  panel->bgCanClaim = Sprite("Login7Day_CanClaim");
  panel->bgNormalDay7 = Sprite("Login7Day_NormalDay7");
  panel->bgCanClaimDay7 = Sprite("Login7Day_CanClaimDay7");
  for (int day = 1; day <= 7; ++day) {
    const std::string name = "Day" + std::to_string(day);
    // Tiles fill rows of three: columns are 300 apart starting at x -300, rows 340 apart going
    // down from y 500. Day 5 has column 4 % 3 = 1 and row 4 / 3 = 1, which gives (0, 160); day 7
    // has column 0 and row 2, which gives (-300, -180), alone in the last row.
    GameObject& tileObject = Node(*body, name.c_str(), {260, 300},
                                  {static_cast<float>(((day - 1) % 3) * 300 - 300), static_cast<float>(500 - ((day - 1) / 3) * 340)});
    auto* tile = tileObject.AddComponent<Login7DayItem>();
    tile->_bgItem = tileObject.AddComponent<engine::Image>();
    tile->_iconReward1 = Picture(tileObject, "IconReward1", {100, 100}, {-60, 20});
    tile->_iconReward2 = Picture(tileObject, "IconReward2", {100, 100}, {60, 20});
    tile->_txtQuantity1 = Label(tileObject, "TxtQuantity1", {-60, -80});
    tile->_txtQuantity2 = Label(tileObject, "TxtQuantity2", {60, -80});
    tile->_checkBox = &Node(tileObject, "CheckBox", {80, 80}, {90, 110});
    tile->_maskObj = &Node(tileObject, "Mask", {260, 300});
    // Check mark and mask both start hidden, so a tile looks untouched until the panel applies the
    // player's progress.
    tile->_checkBox->SetActive(false);
    tile->_maskObj->SetActive(false);
    // Appended in day order, so the tile for a day sits at index day - 1 of what this loop adds.
    panel->listItemsUI.emplace_back(tile);
  }
  panel->btnClaim = Button(*body, "BtnClaim", {0, -650});
  // Both claim buttons occupy the same spot, so showing them together would stack one on the
  // other.
  panel->btnClaimAgain = Button(*body, "BtnClaimAgain", {0, -650});
  panel->btnClose = Button(*body, "BtnClose", {420, 760}, {90, 90});
  panel->grpPriceClaim = &Node(*body, "GrpPriceClaim", {300, 80}, {0, -540});
  // The price label is a child of the group, so switching the group off hides the price with it.
  panel->txtPriceClaim = Label(*panel->grpPriceClaim, "TxtPriceClaim", {});
  panel->grpPriceClaim->SetActive(false);
}

void BuildTopItem(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 140});
  root.AddComponent<engine::Image>();
  auto* row = root.AddComponent<TopItem>();
  row->txtTop = Label(root, "TxtTop", {-380, 0});
  row->avatar = Picture(root, "Avatar", {110, 110}, {-260, 0});
  row->txtPlayerName = Label(root, "TxtPlayerName", {0, 30}, true);
  row->txtGuildName = Label(root, "TxtGuildName", {0, -30}, true);
  row->txtChapterNo = Label(root, "TxtChapterNo", {320, 0});
}

// Copies the "TopItem" template under `parent` and returns the copy's row component. The position
// can be set because BuildTopItem() puts a RectTransform on the root.
TopItem* Row(GameObject& parent, const char* name, Vector2 at) {
  GameObject* go = engine::Instantiate(engine::Templates::Get("TopItem"), &parent.transform());
  go->SetName(name);
  go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
  return go->GetComponent<TopItem>();
}

void BuildLeaderBoard(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<LeaderBoardPanel>(root, body);
  panel->tapToHide = true;
  // Picture() returns the Image, but the panel keeps the RectTransform of the same object, hence
  // the detour through gameObject().
  panel->imageYellowBG = Picture(*body, "ImageYellowBG", {700, 700}, {0, 500})->gameObject().GetComponent<engine::RectTransform>();
  panel->skeletonGraphic = Node(*body, "Figure", {300, 300}, {0, 500}).AddComponent<LeaderBoardFigure>();
  GameObject& podium = Node(*body, "Podium", {900, 500}, {0, 250});
  panel->top1 = Row(podium, "Top1", {0, 150});
  panel->top2 = Row(podium, "Top2", {0, 0});
  panel->top3 = Row(podium, "Top3", {0, -150});
  // The panel gets the rectangles of the three podium rows as one group, in rank order, beside the
  // list's own rectangle in bigObject.
  for (TopItem* row : {panel->top1.get(), panel->top2.get(), panel->top3.get()})
    panel->smallObjects.emplace_back(row->gameObject().GetComponent<engine::RectTransform>());
  GameObject& list = Node(*body, "List", {900, 700}, {-0, -300});
  panel->bigObject = list.GetComponent<engine::RectTransform>();
  auto* scroll = list.AddComponent<engine::ScrollRect>();
  // Content starts with no height, since the height it needs depends on a row count that is
  // unknown while the template is built.
  GameObject& content = Node(list, "Content", {900, 0});
  scroll->SetContent(content.GetComponent<engine::RectTransform>());
  scroll->SetHorizontal(false);
  auto* recycling = list.AddComponent<engine::RecyclingListView>();
  // The list takes the template itself as its cell prototype; no row is placed under Content here.
  recycling->SetCellPrototype(engine::Templates::Get("TopItem"));
  // Equals the height BuildTopItem() gives a row. Change both together, or rows will overlap or
  // leave gaps.
  recycling->SetRowHeight(140);
  panel->scrollRect = recycling;
  // The player's own row hangs under the body, not under Content, so it stays in place while the
  // list scrolls.
  panel->mytop = Row(*body, "MyTop", {0, -720});
  // Points into the shared template, not at a copy: writing through it would change the pattern
  // for rows instantiated later.
  panel->_topItemPref = engine::Templates::Get("TopItem")->GetComponent<TopItem>();
  panel->charIconApply = ArtTableAssets::Get<CharIconApply>(kAvatarTable);
}

void BuildMint(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<MintPanel>(root, body, {900, 600});
  panel->tapToHide = true;
  Label(*body, "TxtInfo", {0, 100})->SetText("Mint your heroes on the web.");
  panel->btnGo = Button(*body, "BtnGo", {0, -150});
}

void BuildTestNet(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = Screen<TestNetPanel>(root, body, {900, 600});
  panel->tapToHide = true;
  Label(*body, "TxtInfo", {0, 100})->SetText("The test-net is open. Read the news!");
  panel->btnGo = Button(*body, "BtnGo", {0, -150});
}

}  // namespace

// The two parts are registered ahead of the panels whose builders fetch them. Panel keys here must
// stay in step with kPanelTemplates.
void RegisterAccountTemplates() {
  engine::Templates::Register("AvatarItem", BuildAvatarItem);
  engine::Templates::Register("TopItem", BuildTopItem);
  engine::Templates::Register("SettingPanel", BuildSetting);
  engine::Templates::Register("DeleteUserPanel", BuildDeleteUser);
  engine::Templates::Register("PlayerInfoPopupUI", BuildPlayerInfoPopup);
  engine::Templates::Register("WalletInfoPanel", BuildWalletInfo);
  engine::Templates::Register("Login7DaysPanel", BuildLogin7Days);
  engine::Templates::Register("LeaderBoardPanel", BuildLeaderBoard);
  engine::Templates::Register("MintPanel", BuildMint);
  engine::Templates::Register("TestNetPanel", BuildTestNet);
}

void AddAccountPanelSources(HUDSystem& hud) {
  for (const char* key : kPanelTemplates) {
    if (!engine::Templates::Has(key)) continue;  // a scene or test without the account screens
    GameObject* prototype = engine::Templates::Get(key);
    Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
    // A template whose root carries no Panel cannot serve as a panel source, so it is passed over.
    if (panel == nullptr) continue;
    bool held = false;
    // Compares by identity: the HUD holds a screen already if one of its sources is the template's
    // own Panel. This is what keeps a repeated call from adding duplicates, and it relies on
    // Templates::Get() returning the same prototype for a key each time.
    for (const auto& source : hud.listPanelSource) held = held || source.get() == panel;
    if (!held) hud.AddPanelSource(key);
  }
}

// Meant to run once per pair of objects: unlike AddAccountPanelSources(), it makes no check for
// earlier work, and a second call would add another form and another set of widgets to each
// object.
void AttachSignInForms(GameObject& loginObject, GameObject& registerObject) {
  // The forms' components are added while the objects are inactive: they wake when the loading screen opens them.
  auto* login = loginObject.AddComponent<LoginPanel>();
  login->txtUserName = Input(loginObject, "InputUserName", {0, 150});
  login->txtPassword = Input(loginObject, "InputPassword", {0, 50});
  // The content type is set right after the field is made, before a player can type, so the
  // password is not shown in clear text.
  login->txtPassword->SetContentType(engine::InputField::ContentType::Password);
  login->btnLogin = Button(loginObject, "BtnLogin", {150, -100});
  login->btnCancel = Button(loginObject, "BtnCancel", {-150, -100});
  auto* form = registerObject.AddComponent<RegisterPanel>();
  // The four fields step down by 100, from 250 to -50. A fifth at -150 would not fit: with its
  // height of 80 it would reach down to -190, while the 90-high buttons at -200 reach up to -155.
  form->txtUserName = Input(registerObject, "InputUserName", {0, 250});
  form->txtPassword = Input(registerObject, "InputPassword", {0, 150});
  form->txtPassword->SetContentType(engine::InputField::ContentType::Password);
  form->txtDisplayName = Input(registerObject, "InputDisplayName", {0, 50});
  form->txtEmail = Input(registerObject, "InputEmail", {0, -50});
  form->btnRegister = Button(registerObject, "BtnRegister", {150, -200});
  form->btnCancel = Button(registerObject, "BtnCancel", {-150, -200});
}

}  // namespace OrvaneTeam
