/*
 * Builds the shell's popups, the lock notice and the HUD object from code. A panel builder gets a
 * bare root, puts the panel component on it through PanelRoot, adds the box with Popup, then
 * stores the labels and buttons the panel needs in its fields. RegisterUiShellTemplates ties the
 * builders to string keys, and CreateHud hands the HUD the keys listed in kUiShellPanelTemplates.
 * A key therefore has to be spelled the same in both places, and the templates must be registered
 * before the HUD shows one of these panels.
 */
#include "templates/UiShellTemplates.h"
#include "templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ConfirmPanel.h"
#include "ui_shell/DataButton.h"
#include "ui_shell/DisconectPanel.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/NotEnoughtCurrencyPanel.h"
#include "ui_shell/ShowMessagePanel.h"
#include "ui_shell/ShowPolicyPanel.h"

namespace OrvaneTeam {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Writes size and position only. Anchors keep their values, which is why Stretch sets them itself.
RectTransform& Rect(GameObject& go, Vector2 size, Vector2 anchored = {}) {
  auto* rt = dynamic_cast<RectTransform*>(&go.transform());
  if (rt == nullptr) rt = go.AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(anchored);
  return *rt;
}

// Fills the parent.
void Stretch(GameObject& go) {
  RectTransform& rt = Rect(go, {0, 0});
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
}

// The root of a panel: full screen, with the dim background image that takes the taps.
template <class P>
P* PanelRoot(GameObject& root) {
  // Panels close on an outside tap by default; builders whose box must stay open turn tapToHide
  // off afterwards.
  return TemplateParts::FullScreen<P>(root, true);
}

// The box's own image takes the taps that land on it, so they do not fall through to the
// background, where they would close the panel.
GameObject& Popup(GameObject& root, Panel& panel, Vector2 size) {
  GameObject* body = GameObject::Create("Popup", &root.transform());
  Rect(*body, size);
  body->AddComponent<engine::Image>();
  panel.popup = &body->transform();
  return *body;
}

// Text must not take taps, or a label lying over a button or a box would catch them first.
engine::Text* Label(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, size, at);
  auto* text = go->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// Returns the ButtonBase so that the caller can store it in a panel field or add a listener;
// nothing is connected to the button here.
ButtonBase* StandardButton(GameObject& parent, const char* name, Vector2 at) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, {240, 100}, at);
  go->AddComponent<engine::Image>();
  go->AddComponent<DataButton>();
  return go->AddComponent<ButtonBase>();
}

// Heights are measured from the box's middle: the message covers -90 to 210 and the button -220 to
// -120, which leaves 30 between them inside a box reaching from -250 to 250.
void BuildMessage(GameObject& root) {
  auto* panel = PanelRoot<ShowMessagePanel>(root);
  GameObject& body = Popup(root, *panel, {800, 500});
  panel->txtMessage = Label(body, "TxtMessage", {700, 300}, {0, 60});
  panel->_closeBtn = StandardButton(body, "BtnClose", {0, -170});
}

// Buttons 240 wide at 150 and -150 cover 30 to 270 and -270 to -30, so OK and Cancel stay 60
// apart.
void BuildConfirm(GameObject& root) {
  auto* panel = PanelRoot<ConfirmPanel>(root);
  GameObject& body = Popup(root, *panel, {800, 500});
  panel->txtMessage = Label(body, "TxtMessage", {700, 300}, {0, 60});
  panel->_closeBtn = StandardButton(body, "BtnOk", {150, -170});
  panel->_cancelBtn = StandardButton(body, "BtnCancel", {-150, -170});
}

// The text is fixed when the panel is built, so unlike in the message and confirm panels no label
// pointer is stored.
void BuildDisconnect(GameObject& root) {
  auto* panel = PanelRoot<DisconectPanel>(root);
  // The player must restart: the box is not tapped away.
  panel->tapToHide = false;
  GameObject& body = Popup(root, *panel, {800, 500});
  Label(body, "TxtMessage", {700, 300}, {0, 60})->SetText("Your session has expired. Please restart the game.");
  panel->_closeBtn = StandardButton(body, "BtnClose", {0, -170});
}

// The box is built at its maximum height of 900. Each row gets its own RedirectOptionItem, and the
// panel receives them through lsOptions in the order they are made.
void BuildNotEnough(GameObject& root) {
  auto* panel = PanelRoot<NotEnoughtCurrencyPanel>(root);
  panel->bgHeightMax = 900;
  panel->bgHeightMin = 600;
  GameObject& body = Popup(root, *panel, {800, 900});
  // This is the image on the popup box, not the dim one on the root. Popup has just added it, so
  // the lookup finds it.
  panel->bg = body.GetComponent<engine::Image>();
  panel->_txtMess = Label(body, "TxtMess", {700, 200}, {0, 300});
  // The order is part of the data: a row's index becomes its RedirectOptionType below, so moving a
  // name without changing the enum would give the row another option's type.
  static constexpr const char* kRows[] = {"Travel", "Shop", "Market", "ForgeTower", "CreepyTower"};
  for (int i = 0; i < 5; ++i) {
    GameObject* row = GameObject::Create(kRows[i], &body.transform());
    // Row centres go down in steps of 130: 120, -10, -140, -270, -400. Rows are 110 high, which
    // leaves a gap of 20.
    Rect(*row, {700, 110}, {0, 120.0f - 130.0f * static_cast<float>(i)});
    auto* item = row->AddComponent<RedirectOptionItem>();
    item->optionType = static_cast<RedirectOptionType>(i);
    panel->lsOptions.emplace_back(item);
    Label(*row, "Label", {420, 100}, {-120, 0})->SetText(kRows[i]);
    item->btnGo = StandardButton(*row, "BtnGo", {230, 0});
  }
}

void BuildUpdatePrompt(GameObject& root) {
  auto* panel = PanelRoot<GoogleLoginPanel>(root);
  panel->tapToHide = false;
  // The prompt stays open after its button; after a failed sign-in the loading screen's sign-in button beneath
  // it must still take taps, so only the box does.
  root.GetComponent<engine::Image>()->SetRaycastTarget(false);
  GameObject& body = Popup(root, *panel, {800, 500});
  panel->txtDes = Label(body, "TxtDes", {700, 300}, {0, 60});
  ButtonBase* button = StandardButton(body, "BtnLogin", {0, -170});
  // The listener is attached here because the button is not stored in the panel. It may hold the
  // plain panel pointer, since the button sits under the panel's own root.
  button->onClick().AddListener(engine::Delegate<>(panel, &GoogleLoginPanel::OnBtnLoginClick));
}

// A tap beside the box does not count as an answer, so tapToHide is off and the agree button is
// the one control built here.
void BuildPolicy(GameObject& root) {
  auto* panel = PanelRoot<ShowPolicyPanel>(root);
  panel->tapToHide = false;
  GameObject& body = Popup(root, *panel, {900, 1200});
  Label(body, "TxtPolicy", {800, 900}, {0, 100});
  panel->btnAgree = StandardButton(body, "BtnAgree", {0, -500});
}

// A plain strip rather than a panel: it has no panel component or full-screen background, and
// neither its image nor its label takes taps, so the screen beneath stays usable.
void BuildNotifLock(GameObject& root) {
  Rect(root, {700, 120}, {0, 300});
  root.AddComponent<engine::Image>()->SetRaycastTarget(false);
  Label(root, "TxtNotif", {660, 100}, {});
}

}  // namespace

void RegisterUiShellTemplates() {
  engine::Templates::Register("ShowMessagePanel", BuildMessage);
  engine::Templates::Register("ConfirmPanel", BuildConfirm);
  engine::Templates::Register("DisconectPanel", BuildDisconnect);
  engine::Templates::Register("NotEnoughtCurrencyPanel", BuildNotEnough);
  engine::Templates::Register("GoogleLoginPanel", BuildUpdatePrompt);
  engine::Templates::Register("ShowPolicyPanel", BuildPolicy);
  engine::Templates::Register("NotifLock", BuildNotifLock);

  // The HUD is looked up at each call because it belongs to a scene and may change after
  // registration. Without a HUD or a shown panel the request ends quietly and onClose is not
  // called from here.
  CurrencyExt::notEnoughHandler = [](int materialJumpType, std::function<void()> onClose) {
    HUDSystem* hud = HUDSystem::Instance();
    if (hud == nullptr) return;
    if (auto* panel = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true))
      panel->ShowOption(static_cast<MaterialJumpType>(materialJumpType), std::move(onClose));
  };
}

void AddUiShellPanelSources(HUDSystem& hud) {
  // The keys are constants that live as long as the program, so views of them stay valid however
  // long they are kept.
  for (std::string_view key : kUiShellPanelTemplates) hud.AddPanelSource(key);
}

// Without a parent the HUD becomes a root object. The manager's cover and blocker fields are
// filled before its panel keys are added, so a caller receives a HUD that is ready to use.
HUDSystem* CreateHud(engine::Transform* parent) {
  GameObject* go = parent != nullptr ? GameObject::Create("HUDSystem", parent) : GameObject::Create("HUDSystem");
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The sizes in the builders above are in these units: an 800-wide box on a 1080-wide canvas
  // leaves 140 free on each side.
  scaler->SetReferenceResolution({1080, 1920});
  go->AddComponent<engine::GraphicRaycaster>();
  auto* hud = go->AddComponent<HUDSystem>();
  // Makes an inactive full-screen layer that lets taps through; a caller that needs something else
  // changes it afterwards.
  auto cover = [&](const char* name) {
    GameObject* c = GameObject::Create(name, &go->transform());
    Stretch(*c);
    c->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // Covers draw above every panel.
    auto* layer = c->AddComponent<engine::Canvas>();
    layer->SetOverrideSorting(true);
    layer->SetSortingOrder(100);
    c->SetActive(false);
    return c;
  };
  hud->openAnim = cover("OpenAnim");
  hud->closeAnim = cover("CloseAnim");
  GameObject* block = cover("BlockIma");
  block->GetComponent<engine::Image>()->SetRaycastTarget(true);
  // Clear rather than the image's own colour, so the screen stays visible while this object is
  // active.
  block->GetComponent<engine::Image>()->SetColor(engine::Color::clear());
  hud->blockIma = block;
  AddUiShellPanelSources(*hud);
  return hud;
}

}  // namespace OrvaneTeam
