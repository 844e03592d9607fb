/*
 * Builds the guild screens as object trees in code. Each Build function receives an empty root,
 * adds components and child objects to it, and stores pointers to those children in the fields of
 * the panel or row component, which later drives them. Rows are templates of their own: a screen
 * fetches one by its key, keeps a switched-off copy as a sample and hands that to its panel.
 * RegisterGuildTemplates files the builders under their keys, and AddGuildPanelSources then offers
 * the three full screens to a HUDSystem, so registration has to come first.
 */
#include "templates/GuildTemplates.h"
#include "templates/IconTables.h"
#include "templates/TemplateParts.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/CharIconApply.h"
#include "engine/ui/Toggle.h"
#include "guild/Edit/GuildEmblemToggle.h"
#include "guild/Edit/GuildRename.h"
#include "guild/Edit/GuildUpdateDescription.h"
#include "guild/GuildCoverUserManager.h"
#include "guild/GuildCreate.h"
#include "guild/GuildInfoMember.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildListItemUI.h"
#include "guild/ListGuildPanel.h"
#include "guild/MemberRoleConfig.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "templates/GuildShopTemplates.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Only templates whose root carries a Panel belong here, because AddGuildPanelSources looks for
// that component. A key added here also needs a Register call in RegisterGuildTemplates.
constexpr const char* kPanelTemplates[] = {"ListGuildPanel", "MenuGuildPanel", "GuildInfoPanel"};
constexpr int kRenameMaxCharacters = 20;
constexpr int kDescriptionMaxCharacters = 200;
constexpr const char* kAvatarTable = "CharIconApply";

using TemplateParts::Node;

// A label. Texts that other players wrote are plain: their markup is shown, never applied.
engine::Text* Text(GameObject& parent, const char* name, Vector2 at, bool plain = false) {
  // The box is fixed at 400 by 60, so callers choose only the position. A text that needs another
  // size has to go through TemplateParts::Label directly.
  return TemplateParts::Label(parent, name, {400, 60}, at, plain);
}

using TemplateParts::Picture;

ButtonBase* Button(GameObject& parent, const char* name, Vector2 at, Vector2 size = {220, 90}) {
  return TemplateParts::GameButton(parent, name, size, at);
}

// Hands the placeholder back through the reference parameter, because the forms keep their own
// pointer to it besides the one the field holds. Both point at the same Text, so a hint set
// through either shows in the field. The typed text is plain, since a player writes it, while the
// placeholder comes from the game and is not.
engine::InputField* Input(GameObject& parent, const char* name, Vector2 at, engine::Text*& placeholder) {
  GameObject& go = Node(parent, name, {600, 80}, at);
  go.AddComponent<engine::Image>();
  auto* field = go.AddComponent<engine::InputField>();
  engine::Text* shown = Text(go, "Text", {}, true);
  placeholder = Text(go, "Placeholder", {});
  field->SetTextComponent(shown);
  field->SetPlaceholder(placeholder);
  return field;
}

// A full-screen panel root with its dim background.
template <class P>
P* Screen(GameObject& root) {
  return TemplateParts::FullScreen<P>(root, false);
}

// Loads the role configuration on the first call and shares that one object among the member rows
// built later. A load that gives null is not remembered as done, so the next call tries again.
std::shared_ptr<MemberRoleConfig> RoleTags() {
  static std::shared_ptr<MemberRoleConfig> tags;
  if (!tags) tags = MemberRoleConfig::LoadFromContent();
  return tags;
}

// The Request and Join buttons stand on the same spot, {350, 0}, as two alternatives. Showing both
// at once would stack them.
void BuildListItem(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 160});
  root.AddComponent<engine::Image>();
  auto* row = root.AddComponent<GuildListItemUI>();
  row->guildIcon = Picture(root, "Icon", {120, 120}, {-380, 0});
  row->guildLevel = Text(root, "Level", {-200, 40});
  row->guildName = Text(root, "Name", {-50, 40}, true);
  row->guildMember = Text(root, "Members", {-50, -30});
  row->guildPower = Text(root, "Power", {200, -30});
  row->btnRequest = Button(root, "BtnRequest", {350, 0});
  row->btnJoin = Button(root, "BtnJoin", {350, 0});
}

void BuildList(GameObject& root) {
  auto* panel = Screen<ListGuildPanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1800});
  // Input needs an Engine Text pointer to write to, so the placeholder lands in a local first and
  // is then copied into the panel's field.
  engine::Text* searchHolder = nullptr;
  panel->searchInput = Input(body, "SearchInput", {-120, 800}, searchHolder);
  panel->txtInputTextHolder = searchHolder;
  panel->searchButton = Button(body, "BtnSearch", {380, 800});
  panel->refreshButton = Button(body, "BtnRefresh", {-350, -820});
  panel->createGuildButton = Button(body, "BtnCreate", {0, -820});
  panel->autoJoinButton = Button(body, "BtnAutoJoin", {350, -820});
  GameObject& list = Node(body, "List", {950, 1500});
  // GuildListItemUI has to be registered before this builder runs, since the copy is used straight
  // away.
  GameObject* rowTemplate = engine::Instantiate(engine::Templates::Get("GuildListItemUI"), &list.transform());
  // The sample sits in the list itself, so left active it would show as a row without data.
  rowTemplate->SetActive(false);
  panel->guildListItemTemplate = rowTemplate;
  // Takes the emblem from the hub's constant, so the guild list and the hub fall back to the same
  // picture.
  panel->defaultGuildIcon = MenuGuildPanel::kDefaultEmblem;
  panel->guildIconConfigs = GuildIconConfigs::LoadFromContent();

  // The creation form hangs from the root beside Body, not inside it, so switching the form on or
  // off leaves the list's own objects as they are.
  GameObject& form = Node(root, "GuildCreate", {900, 700});
  form.AddComponent<engine::Image>();
  auto* create = form.AddComponent<GuildCreate>();
  engine::Text* holder = nullptr;
  create->inputField = Input(form, "NameInput", {0, 100}, holder);
  create->txtInputTextHolder = holder;
  holder->SetText("Guild name");
  create->txtInfo = Text(form, "TxtInfo", {0, 20});
  create->btnConfirmRename = Button(form, "BtnConfirm", {150, -250});
  create->btnCancel = Button(form, "BtnCancel", {-150, -250});
  // The form starts hidden, and the panel reaches it through the component pointer stored on the
  // next line.
  form.SetActive(false);
  panel->guildCreatePanel = create;
}

void BuildHub(GameObject& root) {
  auto* panel = Screen<MenuGuildPanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1600});
  panel->txtGuildName = Text(body, "TxtGuildName", {0, 600}, true);
  panel->txtGuildLevel = Text(body, "TxtGuildLevel", {0, 530});
  panel->guildIcon = Picture(body, "GuildIcon", {200, 200}, {0, 350});
  panel->guildHallButton = Button(body, "BtnHall", {-200, 0});
  panel->guildRaidButton = Button(body, "BtnRaid", {200, 0});
  panel->guildShopButton = Button(body, "BtnShop", {0, -200});
  panel->backButton = Button(body, "BtnBack", {-400, 700}, {120, 120});
}

void BuildMember(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 140});
  auto* row = root.AddComponent<GuildInfoMember>();
  row->btnAvatar = Button(root, "Avatar", {-380, 0}, {120, 120});
  // The avatar picture is the button's own Image, not a child. This relies on GameButton putting
  // an Image on the button's object; without one the field would be null.
  row->avatar = row->btnAvatar->GetComponent<engine::Image>();
  row->bgRoleTag = Picture(root, "RoleTag", {160, 50}, {-200, 30});
  // The tag's text is a child of its background, so it moves and hides together with it.
  row->txtMemberTag = Text(row->bgRoleTag->gameObject(), "TxtTag", {});
  row->txtName = Text(root, "TxtName", {0, 30}, true);
  row->txtPower = Text(root, "TxtPower", {0, -30});
  row->txtTimeLeft = Text(root, "TxtTimeLeft", {300, 0});
  row->roleConfig = RoleTags();
}

// A text form's input, placeholder, counter and cancel; the caller adds confirm.
template <class Form>
Form* TextForm(GameObject& root, const char* name, const char* hint, int maxCharacters) {
  // Shared by the rename and description forms. Form has to offer inputField, txtInputTextHolder,
  // txtInfo, btnCancel and maxCharacter under exactly these names, or the template does not
  // compile.
  GameObject& go = Node(root, name, {900, 700});
  go.AddComponent<engine::Image>();
  // Switched off before the form component is added. Activated here, the form would wire itself
  // while its confirm button is still null, because the caller sets that only after this function
  // returns.
  go.SetActive(false);
  auto* form = go.AddComponent<Form>();
  engine::Text* holder = nullptr;
  form->inputField = Input(go, "Input", {0, 100}, holder);
  form->txtInputTextHolder = holder;
  holder->SetText(hint);
  form->txtInfo = Text(go, "TxtInfo", {0, 20});
  form->btnCancel = Button(go, "BtnCancel", {-150, -250});
  // The limit is stored on the form, not on the input field: 20 for a name, 200 for a description.
  form->maxCharacter = maxCharacters;
  return form;
}

// The forms wire themselves when first activated, with their confirm in place.
GuildRename* BuildRename(GameObject& root) {
  auto* form = TextForm<GuildRename>(root, "GuildRename", "New guild name", kRenameMaxCharacters);
  // The confirm field is called btnConfirmRename here and btnConfirm in the description form,
  // which is why TextForm leaves this button to its callers.
  form->btnConfirmRename = Button(form->gameObject(), "BtnConfirm", {150, -250});
  return form;
}

GuildUpdateDescription* BuildDescription(GameObject& root) {
  auto* form = TextForm<GuildUpdateDescription>(root, "GuildUpdateDescription", "Guild description",
                                                kDescriptionMaxCharacters);
  form->btnConfirm = Button(form->gameObject(), "BtnConfirm", {150, -250});
  return form;
}

void BuildEmblemToggle(GameObject& go) {
  go.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
  go.AddComponent<engine::Image>();
  auto* toggle = go.AddComponent<GuildEmblemToggle>();
  toggle->IconAvatar = Picture(go, "Icon", {100, 100}, {});
  // The icon and the tick lie over the toggle's background. Both ignore raycasts, so a tap on
  // either still reaches the toggle's own object beneath.
  toggle->IconAvatar->SetRaycastTarget(false);
  GameObject& tick = Node(go, "Tick", {40, 40}, {40, -40});
  tick.AddComponent<engine::Image>()->SetRaycastTarget(false);
  // Keeps the tick's whole object, not its Image, so it can be shown and hidden by activating it.
  toggle->tickIcon = &tick;
}

void BuildRequestRow(GameObject& row) {
  row.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 140});
  auto* item = row.AddComponent<GuildUserRequestItemUI>();
  item->iconAvatar = Picture(row, "Avatar", {120, 120}, {-380, 0});
  item->txtName = Text(row, "TxtName", {-100, 30}, true);
  item->txtPower = Text(row, "TxtPower", {-100, -30});
  item->btnApprove = Button(row, "BtnApprove", {200, 0}, {160, 90});
  item->btnReject = Button(row, "BtnReject", {370, 0}, {160, 90});
  item->charIconApply = ArtTableAssets::Get<CharIconApply>(kAvatarTable);
}

// A hidden copy of a registered template under `parent`: the sample that rows are copied from.
GameObject& Sample(GameObject& parent, const char* key) {
  GameObject* copy = engine::Instantiate(engine::Templates::Get(key), &parent.transform());
  copy->SetActive(false);
  return *copy;
}

GuildRequestListPanel* BuildRequestList(GameObject& root) {
  GameObject& go = Node(root, "GuildRequestList", {1000, 1600});
  go.AddComponent<engine::Image>();
  // Off before GuildRequestListPanel is added, as in TextForm, so the component does not become
  // active while its buttons and container are still unset.
  go.SetActive(false);
  auto* list = go.AddComponent<GuildRequestListPanel>();
  list->btnApproveAll = Button(go, "BtnApproveAll", {-200, -700});
  list->btnRejectAll = Button(go, "BtnRejectAll", {200, -700});
  GameObject& toggle = Node(go, "AutoApprove", {90, 90}, {-300, 700});
  toggle.AddComponent<engine::Image>();
  list->guildAutoApproveToggle = toggle.AddComponent<engine::Toggle>();
  list->btnClose = Button(go, "BtnClose", {420, 700}, {100, 100});
  GameObject& rows = Node(go, "Rows", {950, 1200});
  list->container = &rows.transform();
  // The sample is a child of the same container that receives the rows. Code that empties the
  // container has to spare it, or there is nothing left to copy. The same holds for the member
  // rows and the emblem toggles in BuildHall.
  list->requestItem = Sample(rows, "GuildUserRequestItemUI").GetComponent<GuildUserRequestItemUI>();
  return list;
}

// Puts the guild's main view and its pop-ups under one root, with GuildInfoPanel holding the
// pointers to them. Info starts visible; the manage menu, emblem picker, donation box, two text
// forms and request list start switched off and are opened later.
void BuildHall(GameObject& root) {
  auto* hall = Screen<GuildInfoPanel>(root);
  GameObject& info = Node(root, "Info", {1000, 1800});
  hall->infoPanel = &info;
  hall->txtGuildName = Text(info, "TxtGuildName", {0, 820}, true);
  hall->txtLevel = Text(info, "TxtLevel", {-300, 760});
  hall->txtGuildId = Text(info, "TxtGuildId", {300, 760});
  hall->txtGuildPower = Text(info, "TxtGuildPower", {-300, 700});
  hall->txtGuildExp = Text(info, "TxtGuildExp", {300, 700});
  hall->txtNumberUser = Text(info, "TxtNumberUser", {-300, 640});
  hall->txtDescription = Text(info, "TxtDescription", {0, 560}, true);
  hall->guildIcon = Picture(info, "GuildIcon", {160, 160}, {-400, 820});
  hall->expSlider = Node(info, "ExpSlider", {600, 30}, {300, 650}).AddComponent<engine::Slider>();
  GameObject& members = Node(info, "Members", {950, 1100}, {0, -50});
  hall->memberContainer = &members.transform();
  GameObject* memberRow = engine::Instantiate(engine::Templates::Get("GuildInfoMember"), &members.transform());
  memberRow->SetActive(false);
  hall->memberTemplate = memberRow;
  hall->btnDonate = Button(info, "BtnDonate", {-300, -820});
  hall->btnManageGuild = Button(info, "BtnManage", {0, -820});
  hall->btnLeaveGuild = Button(info, "BtnLeave", {300, -820});

  // The outer object stays active with zero size and only its Bar child is switched off. The
  // manager component thus remains on an active object while its promote, demote and kick buttons
  // are hidden.
  GameObject& cover = Node(root, "CoverUser", {0, 0});
  auto* bar = cover.AddComponent<GuildCoverUserManager>();
  GameObject& barBody = Node(cover, "Bar", {500, 120});
  bar->btnBarTransform = &barBody.transform();
  bar->btnPromote = Button(barBody, "BtnPromote", {-160, 0}, {150, 90});
  bar->btnDemote = Button(barBody, "BtnDemote", {0, 0}, {150, 90});
  bar->btnKick = Button(barBody, "BtnKick", {160, 0}, {150, 90});
  barBody.SetActive(false);
  hall->guildCoverUserManager = bar;

  GameObject& manage = Node(root, "CoverManager", {900, 900});
  manage.AddComponent<engine::Image>();
  hall->coverManager = &manage;
  hall->btnJoinRequest = Button(manage, "BtnJoinRequest", {0, 250});
  hall->btnEditGuildName = Button(manage, "BtnEditName", {0, 120});
  hall->btnEditDesctiption = Button(manage, "BtnEditDescription", {0, -10});
  hall->btnEditGuildAvatar = Button(manage, "BtnEditAvatar", {0, -140});
  hall->btnCloseManageGuild = Button(manage, "BtnClose", {380, 380}, {100, 100});
  manage.SetActive(false);

  GameObject& avatarPanel = Node(root, "PanelAvatar", {900, 900});
  avatarPanel.AddComponent<engine::Image>();
  hall->panelAvatar = &avatarPanel;
  hall->guildIconAvatar = Picture(avatarPanel, "GuildIconAvatar", {200, 200}, {0, 300});
  GameObject& emblems = Node(avatarPanel, "ListAvatar", {800, 300}, {0, 0});
  hall->listAvatarContainer = &emblems.transform();
  // Sample returns a reference to the hidden copy, and the panel keeps its address because it
  // copies the whole object for each emblem.
  hall->avatarToggleItem = &Sample(emblems, "GuildEmblemToggle");
  hall->btnModifyAvatar = Button(avatarPanel, "BtnModify", {0, -300});
  avatarPanel.SetActive(false);

  // These three builders return components whose objects are already switched off, so no
  // SetActive(false) follows here as it does for the panels built in place.
  hall->guildRename = BuildRename(root);
  hall->guildUpdateDescription = BuildDescription(root);
  hall->guildRequestListPanel = BuildRequestList(root);

  GameObject& donate = Node(root, "DonatePanel", {800, 600});
  donate.AddComponent<engine::Image>();
  hall->donatePanel = &donate;
  hall->txtChangesLeftToday = Text(donate, "TxtChangesLeft", {0, 150});
  hall->txtPriceDonate = Text(donate, "TxtPrice", {40, -20});
  // Stores the icon's object, not its Image. The price label is shifted right to x = 40 to leave
  // room for the icon at x = -60.
  hall->iconGemDonate = &Picture(donate, "IconGem", {60, 60}, {-60, -20})->gameObject();
  hall->btnConfirmDonate = Button(donate, "BtnConfirm", {0, -200});
  donate.SetActive(false);
}

}  // namespace

void RegisterGuildTemplates() {
  // Installed before the builders are registered, so the guild avatar icons are in place whenever
  // one of them runs.
  IconTables::InstallGuildAvatars();
  // The four row templates come before the screens that copy them: BuildList fetches
  // GuildListItemUI, and BuildHall fetches the other three. Keep that order when adding a row or a
  // screen.
  engine::Templates::Register("GuildListItemUI", BuildListItem);
  engine::Templates::Register("GuildInfoMember", BuildMember);
  engine::Templates::Register("GuildUserRequestItemUI", BuildRequestRow);
  engine::Templates::Register("GuildEmblemToggle", BuildEmblemToggle);
  engine::Templates::Register("ListGuildPanel", BuildList);
  engine::Templates::Register("MenuGuildPanel", BuildHub);
  engine::Templates::Register("GuildInfoPanel", BuildHall);
  RegisterGuildShopTemplates();
}

// Compares Panel pointers, not keys: a source counts as held when it is the very Panel of the
// registered prototype. If the HUD already holds MenuGuildPanel, for example, only the list and
// the hall are added, and a second call adds nothing as long as the sources keep those same
// panels.
void AddGuildPanelSources(HUDSystem& hud) {
  for (const char* key : kPanelTemplates) {
    GameObject* prototype = engine::Templates::Get(key);
    // A missing prototype, or one without a Panel, gives null here. Null matches only an empty
    // source, so otherwise the key still goes to AddPanelSource.
    Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
    bool held = false;
    for (const auto& source : hud.listPanelSource) held = held || source.get() == panel;
    if (!held) hud.AddPanelSource(key);
  }
}

}  // namespace OrvaneTeam
