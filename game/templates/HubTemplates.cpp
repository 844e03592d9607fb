/*
 * Assembles the home screen in code: object trees are built node by node and their parts stored in
 * component fields. RegisterHubTemplates ties template keys to builder functions, and BuildHomeHub
 * sets up one scene by adding panel keys to the HUD, filling the reward icons, laying out the map
 * and creating a separate overlay canvas for the currency bar. Both use the same key constants, so
 * a room or sprite named in the scene finds its builder. The reward panel's builder copies the
 * reward tile, so the tile must be registered before that panel is first built. The rarity frame
 * table is the one piece of state shared between builds.
 */
#include "templates/HubTemplates.h"

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "home/Hub/BottomPanel.h"
#include "home/Hub/CurrencyUI.h"
#include "home/Hub/HomeController.h"
#include "home/Map/CharacterInventory.h"
#include "home/Map/FlyPooling.h"
#include "home/Map/FlyUI.h"
#include "home/Map/FlyUIManager.h"
#include "home/Map/HomeRoomManager.h"
#include "home/Map/TopBackgroundFollower.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "journey/Catalogue/GearFrameData.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "templates/IconTables.h"
#include "templates/ShopTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr const char* kRewardFigureController = "ShopRewardFigure";
constexpr const char* kBottomPanelKey = "BottomPanel";
constexpr const char* kFlyUIKey = "FlyUI";
// Each key serves as template key, as the object name set by BuildRoom and as an entry in the
// backdrop's room list. A room added here also needs its own Register call in
// RegisterHubTemplates.
constexpr const char* kRoomKeys[] = {"HomeRoom_01", "HomeRoom_02"};
constexpr int kMapMarkers = 6;
// Above the scene's HUD, so the currency bar stays on top of the tab screens.
constexpr int kTopBarSortingOrder = 5;

// Reuses a RectTransform that is already there and adds one only when it is missing, so it suits
// template roots and fresh children alike. Leaving out the position resets it to (0, 0).
engine::RectTransform& Rect(GameObject& go, Vector2 size, Vector2 at = {0, 0}) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  if (rt == nullptr) rt = go.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

// The RectTransform is added here at once; the scroll viewport, its content and TopPanel are later
// asked for theirs without a null check.
GameObject& Child(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, size, at);
  return *go;
}

// Raycasts are off so that a picture laid over a button, such as a tab's icon, does not take the
// tap meant for the button.
engine::Image* ImageChild(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  auto* image = Child(parent, name, size, at).AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  return image;
}

// The Image gives the button a graphic of its own. Unlike in ImageChild, its raycast setting is
// left alone, because this is the surface to be tapped.
engine::Button* ButtonChild(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject& go = Child(parent, name, size, at);
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

// The rarity frame table is read once and shared by every tile (each copy re-runs the tile's builder).
std::shared_ptr<const GearFrameData>& FrameTable() {
  // A function-local static is created on first call, so the table does not depend on the order in
  // which file-level statics are set up.
  static std::shared_ptr<const GearFrameData> table;
  return table;
}
const engine::StaticResetHook kResetFrames{[] { FrameTable().reset(); }};

std::shared_ptr<const GearFrameData> LoadFrameTable() {
  // Only a successful read is kept. After a failed one the result is null and the next tile built
  // tries again, so callers must accept a null table.
  if (!FrameTable()) {
    if (auto read = GearFrameData::ReadFromContent()) FrameTable() = std::make_shared<const GearFrameData>(std::move(*read));
  }
  return FrameTable();
}

void BuildRewardTile(GameObject& root) {
  Rect(root, {180, 180});
  root.AddComponent<engine::CanvasGroup>();
  auto* tile = root.AddComponent<ShopRewardInfoUI>();
  tile->gearFrameData = LoadFrameTable();
  tile->_bgRarity = ImageChild(root, "BgRarity", {180, 180});
  tile->_icon = ImageChild(root, "Icon", {130, 130});
  GameObject& amount = Child(root, "Amount", {180, 40}, {0, -70});
  auto* text = amount.AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  tile->_amountTxt = text;
}

void BuildShopRewardPanel(GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the popup exactly as large as its
  // parent, whatever the screen size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<ShopRewardPanel>();
  panel->tapToHide = false;

  GameObject& body = Child(root, "Popup", {900, 1100});
  body.AddComponent<engine::Image>();
  panel->popup = &body.transform();

  GameObject& figure = Child(body, "Figure", {400, 400}, {0, 400});
  auto* animator = figure.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Load(kRewardFigureController));
  panel->_skeletonGraphic = animator;

  GameObject& scroll = Child(body, "Scroll", {800, 500});
  auto* scrollRect = scroll.AddComponent<engine::ScrollRect>();
  GameObject& viewport = Child(scroll, "Viewport", {800, 500});
  GameObject& content = Child(viewport, "Content", {800, 500});
  scrollRect->SetViewport(viewport.GetComponent<engine::RectTransform>());
  scrollRect->SetContent(content.GetComponent<engine::RectTransform>());
  scrollRect->SetHorizontal(false);
  panel->_scrollRect = scrollRect;

  // The sample sits inactive inside the scroll content, ready to be copied for real rewards. If no
  // copy could be made, _rewardInfoUISample stays unset and the rest of the panel is still built.
  if (GameObject* sample = engine::Instantiate(engine::Templates::Get(ShopRewardInfoUI::kTemplateKey), &content.transform())) {
    sample->SetName("RewardSample");
    sample->SetActive(false);
    panel->_rewardInfoUISample = sample->GetComponent<ShopRewardInfoUI>();
  }

  // The button starts hidden; the panel keeps a pointer to it so that it can be switched on later.
  engine::Button* confirm = ButtonChild(body, "ConfirmBtn", {300, 110}, {0, -430});
  confirm->gameObject().SetActive(false);
  panel->confirmBtn = confirm;
}

std::optional<engine::Sprite> ContentSprite(const char* key) { return engine::ContentStore::ReadSprite(key); }

// Lock and Marker start hidden. No field here keeps the three children, so code that wants them
// must go through the button's hierarchy; treat their names and order as fixed.
engine::Button* TabButton(GameObject& bar, const char* name, const char* icon, float x) {
  engine::Button* button = ButtonChild(bar, name, {120, 150}, {x, 0});
  button->gameObject().AddComponent<engine::LayoutElement>()->SetPreferredWidth(120);
  ImageChild(button->gameObject(), "Icon", {90, 90})->SetSprite(std::string_view(icon));
  ImageChild(button->gameObject(), "Lock", {60, 60})->gameObject().SetActive(false);
  ImageChild(button->gameObject(), "Marker", {120, 10}, {0, -70})->gameObject().SetActive(false);
  return button;
}

void BuildBottomPanel(GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  // The bar spans the parent's width along its bottom edge. With a centred pivot, a height of 170
  // and an offset of 85 put its lower edge exactly on the parent's.
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetSizeDelta({0, 170});
  rt->SetAnchoredPosition({0, 85});
  auto* bar = root.AddComponent<BottomPanel>();
  bar->tapToHide = false;
  bar->fade = false;
  // Tabs stand 200 apart from -400 to 400; each is 120 wide, which leaves gaps of 80.
  bar->ShopBtn = TabButton(root, "ShopBtn", "Tab_Shop", -400);
  bar->EquipBtn = TabButton(root, "EquipBtn", "Tab_Heroes", -200);
  bar->AdventureBtn = TabButton(root, "AdventureBtn", "Tab_Home", 0);
  bar->TalentTreeBtn = TabButton(root, "TalentTreeBtn", "Tab_Talent", 200);
  bar->UnknowBtn = TabButton(root, "UnknowBtn", "Tab_Forge", 400);
  bar->NotifLock = "NotifLock";
  bar->buttonSmall = ContentSprite("Tab_Small");
  bar->buttonLarge = ContentSprite("Tab_Large");
}

void BuildFlyUI(GameObject& root) {
  Rect(root, {40, 40});
  auto* image = root.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  image->SetSprite(std::string_view("Fly_Sprite"));
  root.AddComponent<FlyUI>();
}

void BuildRoom(GameObject& root, const char* name) {
  root.SetName(name);
  GameObject::Create("Floor", &root.transform());
  GameObject::Create("Walls", &root.transform());
}

engine::Text* TextChild(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  auto* text = Child(parent, name, size, at).AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// The currency bar with the top background that follows it.
void BuildTopBar(GameObject& canvasRoot) {
  // Created before TopPanel, so as the earlier sibling it is drawn behind the bar.
  GameObject& background = Child(canvasRoot, "TopBackground", {1080, 300});
  ImageChild(background, "Picture", {1080, 300});
  background.AddComponent<TopBackgroundFollower>();
  GameObject& top = Child(canvasRoot, "TopPanel", {1080, 120}, {0, 900});
  auto* bar = top.AddComponent<CurrencyUI>();
  // Each button sits 120 to the right of its text: -300 and -180 for gems, 0 and 120 for coins,
  // 300 and 420 for energy.
  bar->_gemTxt = TextChild(top, "GemTxt", {200, 60}, {-300, 0});
  bar->_coinTxt = TextChild(top, "CoinTxt", {200, 60}, {0, 0});
  bar->_energyTxt = TextChild(top, "EnergyTxt", {200, 60}, {300, 0});
  bar->btnGem = ButtonChild(top, "BtnGem", {60, 60}, {-180, 0});
  bar->btnCoin = ButtonChild(top, "BtnCoin", {60, 60}, {120, 0});
  bar->btnEnergy = ButtonChild(top, "BtnEnergy", {60, 60}, {420, 0});
  // The link is made last because TopPanel did not exist yet when the follower was added.
  background.GetComponent<TopBackgroundFollower>()->topPanel = top.GetComponent<engine::RectTransform>();
}

// The home map: the camera, the two-room backdrop and the squad's six place markers.
void BuildMap() {
  GameObject* cameraObject = GameObject::Create("HomeCamera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 6, -12});
  cameraObject->transform().SetLocalEulerAngles({20, 0, 0});
  cameraObject->AddComponent<engine::Camera>();

  GameObject* rooms = GameObject::Create("Rooms");
  auto* backdrop = rooms->AddComponent<HomeRoomManager>();
  for (const char* key : kRoomKeys) backdrop->roomsList.emplace_back(key);
  backdrop->roomsHolder = &rooms->transform();
  backdrop->camera = cameraObject;

  GameObject* map = GameObject::Create("HomeMap");
  auto* inventory = map->AddComponent<CharacterInventory>();
  for (int i = 0; i < kMapMarkers; ++i) {
    GameObject* marker = GameObject::Create("Place" + std::to_string(i), &map->transform());
    // Markers run from x = -5 to 5 in steps of 2, with z alternating between 0 and 1. For i = 3
    // that gives x = -5 + 6 = 1 and z = 1, so the squad stands in a zigzag centred on x = 0.
    marker->transform().SetPosition({-5.0f + 2.0f * static_cast<float>(i), 0, static_cast<float>(i % 2)});
    inventory->placeInMap.emplace_back(&marker->transform());
  }
}

}  // namespace

void BuildHomeHub(HUDSystem& hud) {
  // RegisterHubTemplates covers only the tab bar and the reward popup among these keys; the other
  // four rely on registrations made elsewhere.
  for (const char* key : {"AdventurePanel", kBottomPanelKey, ShopRewardPanel::kTemplateKey, "MarketPanel", "ClearPanel",
                          "MileStonePanel"})
    hud.AddPanelSource(key);
  AddShopPanelSources(hud);
  IconTables::FillRewardIcons(*GameObject::Create("RewardIconManager")->AddComponent<RewardIconManager>());
  BuildMap();

  GameObject* canvasRoot = GameObject::Create("HomeCanvas");
  canvasRoot->AddComponent<engine::RectTransform>();
  auto* canvas = canvasRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kTopBarSortingOrder);
  GameObject& decor = Child(*canvasRoot, "Decor", {1080, 800});
  auto* pooling = decor.AddComponent<FlyPooling>();
  pooling->flyUIPrefab = kFlyUIKey;
  decor.AddComponent<FlyUIManager>();
  BuildTopBar(*canvasRoot);

  // Comes last, when the panel sources, map, sprite pool and currency bar are already in place.
  GameObject::Create("HomeController")->AddComponent<HomeController>();
}

void RegisterHubTemplates() {
  engine::Templates::Register(ShopRewardInfoUI::kTemplateKey, BuildRewardTile);
  engine::Templates::Register(ShopRewardPanel::kTemplateKey, BuildShopRewardPanel);
  engine::Templates::Register(kBottomPanelKey, BuildBottomPanel);
  engine::Templates::Register(kFlyUIKey, BuildFlyUI);
  // A builder receives only the root, so a lambda supplies the room's name. It needs no capture
  // because kRoomKeys is a namespace-scope constant.
  engine::Templates::Register(kRoomKeys[0], [](GameObject& root) { BuildRoom(root, kRoomKeys[0]); });
  engine::Templates::Register(kRoomKeys[1], [](GameObject& root) { BuildRoom(root, kRoomKeys[1]); });
}

}  // namespace OrvaneTeam
