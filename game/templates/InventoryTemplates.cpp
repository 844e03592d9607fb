/*
 * Builds the quest, dungeon, inventory and forge screens, with their tiles, as node trees wired to
 * their components. RegisterInventoryTemplates ties keys to builders and subscribes to scene
 * loading; when the home scene loads, its HUD receives the four panels as sources. Panel builders
 * copy tile templates to get hidden samples, so the tile keys must be registered before a panel is
 * first built. Small local helpers create labels, pictures, buttons and lists, and the builders
 * store the results in fields. Several parallel lists are matched by position alone, so the order
 * of the constant arrays matters.
 */
#include "templates/InventoryTemplates.h"
#include "templates/TemplateParts.h"

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/SceneNames.h"
#include "items/Dungeon/DungeonModeUI.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Dungeon/DungeonSimpleReward.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "items/Forge/ForgePanel.h"
#include "items/Forge/ForgePanelForge.h"
#include "items/Forge/ForgePanelSelect.h"
#include "items/Forge/ForgePanelSelectItem.h"
#include "items/Forge/ForgePanelStat.h"
#include "items/Inventory/InventoryCharacterTab.h"
#include "items/Inventory/InventoryCharacterUI.h"
#include "items/Inventory/InventoryEquipmentTab.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryItemTab.h"
#include "items/Inventory/InventoryItemUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Inventory/InventoryRecycleZone.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"
#include "items/Quests/QuestPanelParts/QuestWeekUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// These are the full screens given to the HUD. Tiles are left out because the panels copy them
// themselves.
constexpr const char* kPanelTemplates[] = {QuestPanel::kTemplateKey, DungeonPanel::kTemplateKey,
                                           InventoryPanel::kTemplateKey, ForgePanel::kTemplateKey};
// Sets both the top-to-bottom order of the dungeon tiles and the order of the detail view's art
// list.
constexpr DungeonType kTowers[] = {DungeonType::Treasure, DungeonType::Forge, DungeonType::Creepy};
constexpr int kRewardTiles = 4;
constexpr int kForgeStatRows = 5;
// Parts of sprite keys and object names, as in "forge_title_blue" and "blueBoard". The forge's
// boards, counters, buttons and sprite lists all follow this order, so index 1 is yellow in each
// of them.
constexpr const char* kStoneNames[] = {"blue", "yellow", "red"};

using TemplateParts::Node;

engine::Text* Label(GameObject& parent, const std::string& name, Vector2 at) {
  return TemplateParts::Label(parent, name, {300, 60}, at);
}

using TemplateParts::Picture;

// Starts empty; the bar shows nothing until its owner sets a fill amount.
engine::Image* Fill(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  engine::Image* fill = Picture(parent, name, size, at);
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillAmount(0);
  return fill;
}

engine::Button* Tap(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {220, 90}) {
  return TemplateParts::PlainButton(parent, name, size, at);
}

template <class P>
P* Screen(GameObject& root) {
  return TemplateParts::FullScreen<P>(root, false);
}

// A list whose first child is its hidden sample.
GameObject& List(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, bool vertical) {
  GameObject& list = Node(parent, name, size, at);
  if (vertical) {
    list.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
  } else {
    list.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
  }
  return list;
}

// The root is the button, so the whole chest can be tapped. The glow is kept as an object rather
// than an image, which lets it be switched on and off as a whole.
void BuildChest(GameObject& go) {
  go.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
  auto* chest = go.AddComponent<QuestSingleChestUI>();
  GameObject& glow = Node(go, "glow", {140, 140});
  glow.AddComponent<engine::Image>();
  chest->_glow = &glow;
  chest->_iconImg = Picture(go, "icon", {100, 100}, {});
  chest->_closeSprite = engine::Sprite{"icon_chest_closed"};
  chest->_openSprite = engine::Sprite{"icon_chest_opened"};
  chest->_pointTxt = Label(go, "point", {0, -70});
  chest->_button = go.AddComponent<engine::Button>();
}

// Returns an inactive copy of a tile template placed in the list, or null if no copy could be made
// or the copy lacks T. Being inactive, the sample does not show as an entry of its own.
template <class T>
T* Sample(GameObject& list, const char* key) {
  GameObject* go = engine::Instantiate(engine::Templates::Get(key), &list.transform());
  if (go == nullptr) return nullptr;
  go->SetActive(false);
  return go->GetComponent<T>();
}

QuestSingleChestUI* ChestSample(GameObject& list) { return Sample<QuestSingleChestUI>(list, "QuestSingleChestUI"); }

// Shared by the day and week bars; it compiles for a component that has _pointText, _progressBar
// and _chestUISample. The three fields need no common base class.
template <class Bar>
Bar* PointBar(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {1000, 220}, at);
  auto* bar = go.AddComponent<Bar>();
  bar->_pointText = Label(go, "points", {-420, 0});
  bar->_progressBar = Fill(go, "progress", {760, 30}, {60, 0});
  bar->_chestUISample = ChestSample(List(go, "chests", {760, 140}, {60, 40}, false));
  return bar;
}

// The row holds both button sprites, so one button can change its look between going to a task and
// claiming it. Its label is a child of the button and moves or hides with it.
void BuildTask(GameObject& go) {
  go.AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 160});
  go.AddComponent<engine::Image>();
  auto* row = go.AddComponent<QuestTaskUI>();
  row->_pointTxt = Label(go, "point", {-420, 0});
  row->_descriptionTxt = Label(go, "description", {-100, 40});
  row->_progressTxt = Label(go, "progress", {-100, -40});
  row->_fillBarImg = Fill(go, "fill", {400, 24}, {-100, -40});
  row->_goBtn = Tap(go, "goBtn", {380, 0});
  row->_goBtnTxt = Label(row->_goBtn->gameObject(), "label", {});
  row->_goSpr = engine::Sprite{"btn_go"};
  row->_doneSpr = engine::Sprite{"btn_claim"};
}

QuestTaskUI* TaskSample(GameObject& list) { return Sample<QuestTaskUI>(list, "QuestTaskUI"); }

void BuildQuestPanel(GameObject& root) {
  auto* panel = Screen<QuestPanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1800});
  panel->_timerTxt = Label(body, "timer", {300, 820});
  panel->_dayUI = PointBar<QuestDayUI>(body, "QuestDayUI", {0, 620});
  panel->_weekUI = PointBar<QuestWeekUI>(body, "QuestWeekUI", {0, 380});
  panel->_taskUISample = TaskSample(List(body, "tasks", {1000, 1000}, {0, -300}, true));
  // The listener captures a Ref instead of a raw pointer and checks it on each tap, so a tap after
  // the panel is gone does nothing.
  engine::Ref<QuestPanel> self(panel);
  Tap(body, "closeBtn", {420, 820}, {100, 100})->onClick().AddListener([self] {
    if (QuestPanel* p = self.get()) p->CloseBtnPressed();
  });
}

// Image and button share the tile's root, which makes the entire tile tappable. The object name
// ends in the enumerator's name, so DungeonType::Forge gives "DungeonModeForge".
DungeonModeUI* TowerTile(GameObject& parent, DungeonType tower, Vector2 at) {
  GameObject& go = Node(parent, std::string("DungeonMode") + engine::EnumToString(tower), {900, 300}, at);
  go.AddComponent<engine::Image>();
  auto* tile = go.AddComponent<DungeonModeUI>();
  tile->_dungeonType = tower;
  tile->_titleTxt = Label(go, "title", {0, 100});
  tile->_ticketTxt = Label(go, "tickets", {300, -100});
  tile->_dayCountTxt = Label(go, "dayCount", {-300, -100});
  tile->_button = go.AddComponent<engine::Button>();
  return tile;
}

// The detail view is built once and starts hidden. Its fields are filled while it is inactive, so
// it is fully wired before it is first shown.
EnterDungeonUI* DetailView(GameObject& parent) {
  GameObject& go = Node(parent, "EnterDungeonUI", {1000, 1600});
  go.AddComponent<engine::Image>();
  auto* view = go.AddComponent<EnterDungeonUI>();
  view->_titleBG = Picture(go, "titleBG", {800, 120}, {0, 700});
  view->_titleTxt = Label(go, "title", {0, 700});
  view->_bannerBG = Picture(go, "bannerBG", {900, 500}, {0, 350});
  view->_dayCountTxt = Label(go, "dayCount", {-300, 120});
  view->_floorTxt = Label(go, "floor", {0, 120});
  view->_ticketBG = Picture(go, "ticketBG", {80, 80}, {260, 120});
  view->_ticketTxt = Label(go, "tickets", {340, 120});
  GameObject& rewards = List(go, "rewards", {900, 160}, {0, -100}, false);
  // The tiles are made up front and stored left to right, so the view has room for at most four
  // rewards unless kRewardTiles grows.
  for (int i = 0; i < kRewardTiles; ++i) {
    GameObject& tileGo = Node(rewards, "reward" + std::to_string(i), {140, 140});
    auto* tile = tileGo.AddComponent<DungeonSimpleReward>();
    tile->_icon = Picture(tileGo, "icon", {100, 100}, {});
    tile->_amount = Label(tileGo, "amount", {0, -60});
    view->_rewardUIs.emplace_back(tile);
  }
  // Field and object names differ here: _previousDayBtn is the object "SweepBtn" and _nextDayBtn
  // is "EnterBtn". Search for both when following either button.
  view->_previousDayBtn = Tap(go, "SweepBtn", {-220, -500});
  view->_previousDayTxt = Label(view->_previousDayBtn->gameObject(), "label", {});
  view->_nextDayBtn = Tap(go, "EnterBtn", {220, -500});
  view->_nextDayTxt = Label(view->_nextDayBtn->gameObject(), "label", {});
  view->_backBtn = Tap(go, "BackBtn", {-420, 720}, {100, 100});
  // Only these five reward types get an icon from this table; a further type needs an entry here
  // before the view can look one up.
  const std::pair<RewardType, const char*> icons[] = {{RewardType::Gold, "icon_coin"},     {RewardType::Gem, "icon_gem"},
                                                      {RewardType::Energy, "icon_energy"}, {RewardType::Hammer, "icon_hammer"},
                                                      {RewardType::Meat, "icon_meat"}};
  for (const auto& [type, key] : icons) view->_rewardIconData[type] = engine::Sprite{key};
  for (DungeonType tower : kTowers) {
    // The entries carry no tower of their own, so position is the only link: index 0 holds the
    // Treasure art, 1 Forge and 2 Creepy. The enumerator name completes each sprite key, as in
    // "dungeon_title_Treasure", so renaming one changes the key.
    const std::string name = engine::EnumToString(tower);
    view->_modeUIInfos.push_back({engine::Sprite{"dungeon_title_" + name}, engine::Sprite{"dungeon_banner_" + name},
                                  engine::Sprite{"dungeon_ticket_" + name}});
  }
  go.SetActive(false);
  return view;
}

void BuildDungeonPanel(GameObject& root) {
  auto* panel = Screen<DungeonPanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1800});
  panel->_content = &body.transform();
  // The centres fall at 500, 160 and -180. Tiles are 300 high and the step is 340, which leaves a
  // gap of 40.
  float y = 500;
  for (DungeonType tower : kTowers) {
    panel->_modeUIs.emplace_back(TowerTile(body, tower, {0, y}));
    y -= 340;
  }
  panel->_backBtn = Tap(body, "BackBtn", {420, 820}, {100, 100});
  // Added after the tower tiles, so as a later sibling it is drawn over them when shown.
  panel->_enterDungeonUI = DetailView(body);
}

void BuildForgeSelectItem(GameObject& go) {
  go.AddComponent<engine::RectTransform>()->SetSizeDelta({140, 140});
  auto* tile = go.AddComponent<ForgePanelSelectItem>();
  tile->_itemIcon = Picture(go, "icon", {120, 120}, {});
  // The hero icon is a child of the frame, so hiding the frame hides both at once. Raycasts are
  // off on the frame so that it does not block taps on the tile's button.
  GameObject& frame = Node(go, "heroFrame", {140, 140});
  frame.AddComponent<engine::Image>()->SetRaycastTarget(false);
  tile->_heroFrame = &frame;
  tile->_heroIcon = Picture(frame, "heroIcon", {50, 50}, {45, 45});
  tile->_button = go.AddComponent<engine::Button>();
}

// Wires the forge view, its item picker and the owning panel to each other: the view knows the
// panel and the picker, and the picker knows the view.
ForgePanelForge* ForgeView(GameObject& parent, ForgePanel& panel) {
  GameObject& go = Node(parent, "ForgePanelForge", {1000, 1500}, {0, -100});
  auto* view = go.AddComponent<ForgePanelForge>();
  view->_titleBG = Picture(go, "titleBG", {800, 120}, {0, 650});
  view->_titleTxt = Label(go, "title", {0, 650});
  // Title and price sprites are added in stone order, so one index picks a matching pair; index 2
  // gives "forge_title_red" and "icon_stone_red".
  for (const char* stone : kStoneNames) {
    view->_titleBGSprites.push_back(engine::Sprite{std::string("forge_title_") + stone});
    view->_priceGemSprites.push_back(engine::Sprite{std::string("icon_stone_") + stone});
  }
  // All parts that need a chosen item hang under this one node, so a single entry in
  // _objectsShowWhenHasItem switches them together. The noItem node below is its counterpart.
  GameObject& item = Node(go, "item", {1000, 1200}, {0, -50});
  view->_objectsShowWhenHasItem.emplace_back(&item);
  view->_equipedItemIcon = Picture(item, "itemIcon", {200, 200}, {0, 420});
  GameObject& rows = List(item, "stats", {900, 500}, {0, 60}, true);
  // Each row puts the current stat on the left half, at -330 and -130, and the new one on the
  // right, at 130 and 330, so the two can be compared side by side.
  for (int i = 0; i < kForgeStatRows; ++i) {
    GameObject& rowGo = Node(rows, "stat" + std::to_string(i), {900, 80});
    auto* row = rowGo.AddComponent<ForgePanelStat>();
    row->_currentStatName = Label(rowGo, "currentName", {-330, 0});
    row->_currentStatValue = Label(rowGo, "currentValue", {-130, 0});
    row->_newStatName = Label(rowGo, "newName", {130, 0});
    row->_newStatValue = Label(rowGo, "newValue", {330, 0});
    view->_statUIs.emplace_back(row);
  }
  view->_priceGemIcon = Picture(item, "priceIcon", {60, 60}, {-80, -300});
  view->_priceTxt = Label(item, "price", {40, -300});
  view->forgeBtn = Tap(item, "ForgeBtn", {0, -420});
  Label(view->forgeBtn->gameObject(), "label", {})->SetText("Forge");
  view->btnOk = Tap(item, "OkBtn", {0, -540});
  Label(view->btnOk->gameObject(), "label", {})->SetText("OK");
  GameObject& empty = Node(go, "noItem", {600, 200}, {0, 0});
  Label(empty, "hint", {})->SetText("Choose an item to forge");
  view->_objectsShowWhenNotHasItem.emplace_back(&empty);
  // Comes after the item and hint nodes, so the open picker is drawn over both. It starts hidden.
  GameObject& picker = Node(go, "ForgePanelSelect", {1000, 1300});
  picker.AddComponent<engine::Image>();
  auto* select = picker.AddComponent<ForgePanelSelect>();
  GameObject& tiles = Node(picker, "list", {900, 1200});
  tiles.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10);
  select->_equipmentSample = Sample<ForgePanelSelectItem>(tiles, ForgePanelSelectItem::kTemplateKey);
  select->_forge = view;
  picker.SetActive(false);
  view->_selectUI = select;
  view->_forgePanel = &panel;
  go.SetActive(false);
  return view;
}

void BuildForgePanel(GameObject& root) {
  auto* panel = Screen<ForgePanel>(root);
  // The layer whose drawing order follows the view: behind the main view, above it in a forge view.
  GameObject& backdrop = Node(root, "Backdrop", {1080, 1920});
  auto* layer = backdrop.AddComponent<engine::Canvas>();
  // Without the override a nested canvas takes its parent's sorting order, and the order set on
  // the next line would have no effect.
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(ForgePanel::kMainViewSortingOrder);
  backdrop.AddComponent<engine::Image>()->SetRaycastTarget(false);
  panel->_canvas = layer;
  GameObject& body = Node(root, "Body", {1000, 1800});
  panel->_descriptionTxt = Label(body, "description", {0, 700});
  panel->_descriptionTxt->SetText("Spend a stone to re-roll the stat lines of an item.");
  // Boards are centred at 350, 10 and -330; at 300 high they stand 40 apart.
  float y = 350;
  for (const char* stone : kStoneNames) {
    GameObject& board = Node(body, std::string(stone) + "Board", {900, 300}, {0, y});
    board.AddComponent<engine::Image>();
    panel->_buttonBoards.emplace_back(&board);
    panel->_stoneCountTxts.emplace_back(Label(board, "count", {-250, 0}));
    std::string name(stone);
    // Turns the first letter into a capital: for "blue", 'b' - 'a' + 'A' is 1 + 65 = 66, which is
    // 'B', so the button is named "BlueForgeBtn". This works only for names that start with a
    // lower-case ASCII letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    panel->_mainForgeBtns.emplace_back(Tap(board, name + "ForgeBtn", {250, 0}));
    y -= 340;
  }
  // The first button is the blue one only because "blue" comes first in kStoneNames.
  panel->blueForgeBtn = panel->_mainForgeBtns.front();
  panel->_title = Label(body, "title", {0, 820});
  panel->_title->SetText("Forge");
  // Shares its position (0, 700) with the description. It is hidden below, together with the
  // title, so at first only the description shows there.
  panel->_choseEquipmentBtn = Tap(body, "ChoseEquipmentBtn", {0, 700});
  panel->btnBack = Tap(body, "BackBtn", {-420, 820}, {100, 100});
  panel->_forgeZone = ForgeView(body, *panel);
  // Must follow the ForgeView call, because the button is created inside it. Panel and view then
  // refer to the same button.
  panel->forgeBtn = panel->_forgeZone->forgeBtn;
  panel->_title->gameObject().SetActive(false);
  panel->_choseEquipmentBtn->gameObject().SetActive(false);
  engine::Ref<ForgePanel> self(panel);
  Tap(body, "closeBtn", {420, 820}, {100, 100})->onClick().AddListener([self] {
    if (ForgePanel* p = self.get()) p->CloseBtnPressed();
  });
}

template <class Tile>
void BuildIconTile(GameObject& go) {
  go.AddComponent<engine::RectTransform>()->SetSizeDelta({140, 160});
  auto* tile = go.AddComponent<Tile>();
  tile->_icon = Picture(go, "icon", {120, 120}, {0, 10});
  tile->_text = Label(go, "text", {0, -60});
  // With if constexpr the branch is dropped for the other tile types, which therefore need no
  // _button member. A plain if would have to compile for them too.
  if constexpr (std::is_same_v<Tile, InventoryEquipmentUI>) tile->_button = go.AddComponent<engine::Button>();
}

// Copies of a tile are made from its own template, so the tile is one too.
template <class Tile>
Tile* IconTile(GameObject& list, const char* key) {
  GameObject* go = engine::Instantiate(engine::Templates::Get(key), &list.transform());
  if (go == nullptr) return nullptr;
  go->SetActive(false);
  return go->GetComponent<Tile>();
}

InventoryEquipmentUI* GearTile(GameObject& list) { return IconTile<InventoryEquipmentUI>(list, "InventoryEquipmentUI"); }

// The scroll node is its own viewport, so what can be seen is its 900 by 500 area. Content starts
// with zero height and carries the vertical layout for its rows.
engine::ScrollRect* Scroll(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {900, 500}, at);
  auto* scroll = go.AddComponent<engine::ScrollRect>();
  scroll->SetViewport(go.GetComponent<engine::RectTransform>());
  GameObject& content = Node(go, "content", {900, 0});
  content.AddComponent<engine::VerticalLayoutGroup>();
  scroll->SetContent(content.GetComponent<engine::RectTransform>());
  return scroll;
}

InventoryRecycleZone* RecycleZone(GameObject& parent) {
  GameObject& go = Node(parent, "InventoryRecycleZone", {1000, 1500});
  go.AddComponent<engine::Image>();
  auto* zone = go.AddComponent<InventoryRecycleZone>();
  zone->_topSR = Scroll(go, "topSR", {0, 400});
  zone->_bottomSR = Scroll(go, "bottomSR", {0, -200});
  // The hidden sample lives in the lower list's content, so that content already has one inactive
  // child before entries are added.
  zone->_itemSample = GearTile(zone->_bottomSR->content()->gameObject());
  zone->_hammerCountTxt = Label(go, "hammerCount", {0, 100});
  engine::Ref<InventoryRecycleZone> self(zone);
  Tap(go, "RecycleBtn", {200, -650})->onClick().AddListener([self] {
    if (InventoryRecycleZone* z = self.get()) z->RecycleBtnPressed();
  });
  Tap(go, "CancelBtn", {-200, -650})->onClick().AddListener([self] {
    if (InventoryRecycleZone* z = self.get()) z->CancelBtnPressed();
  });
  // The zone starts closed. Both of its buttons check a Ref on each tap, so neither touches a zone
  // that no longer exists.
  go.SetActive(false);
  return zone;
}

template <class Tab>
Tab* TabPage(GameObject& parent, const char* name) {
  GameObject& go = Node(parent, name, {1000, 1300}, {0, -100});
  auto* tab = go.AddComponent<Tab>();
  // The list must stay the page's first child: BuildInventoryPanel finds it with GetChild(0) to
  // place the tile samples. Anything else on a page has to be added after it.
  Node(go, "list", {1000, 1300}).AddComponent<engine::VerticalLayoutGroup>();
  go.SetActive(false);
  return tab;
}

void BuildInventoryPanel(GameObject& root) {
  auto* panel = Screen<InventoryPanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1800});
  panel->_tabTitleTxt = Label(body, "tabTitle", {0, 820});
  // Buttons are stored left to right, at -300, 0 and 300, in the same order as the pages are built
  // below: characters, items, equipment.
  const char* buttons[] = {"CharacterTabBtn", "ItemTabBtn", "EquipmentTabBtn"};
  float x = -300;
  for (const char* name : buttons) {
    panel->_tabButtons.emplace_back(Tap(body, name, {x, 700}));
    x += 300;
  }
  panel->_characterTab = TabPage<InventoryCharacterTab>(body, "CharacterTab");
  panel->_characterTab->_characterSample =
      IconTile<InventoryCharacterUI>(panel->_characterTab->transform().GetChild(0)->gameObject(), "InventoryCharacterUI");
  panel->_itemTab = TabPage<InventoryItemTab>(body, "ItemTab");
  panel->_itemTab->_itemSample =
      IconTile<InventoryItemUI>(panel->_itemTab->transform().GetChild(0)->gameObject(), "InventoryItemUI");
  panel->_equipmentTab = TabPage<InventoryEquipmentTab>(body, "EquipmentTab");
  panel->_equipmentTab->_equipmentSample = GearTile(panel->_equipmentTab->transform().GetChild(0)->gameObject());
  engine::Ref<InventoryEquipmentTab> gear(panel->_equipmentTab.get());
  // Added to the page after its list, so GetChild(0) still returns the list.
  Tap(panel->_equipmentTab->gameObject(), "RecycleBtn", {0, -700})->onClick().AddListener([gear] {
    if (InventoryEquipmentTab* tab = gear.get()) tab->RecycleBtnPressed();
  });
  // Built after the three tab pages, so the open zone is drawn on top of them.
  panel->_recycleZone = RecycleZone(body);
  // Captures nothing and looks the HUD up on each tap, so no pointer to the HUD or the panel can
  // go stale. With no HUD the tap does nothing.
  Tap(body, "closeBtn", {420, 820}, {100, 100})->onClick().AddListener([] {
    if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<InventoryPanel>();
  });
}

// Acts only on the home scene, and only if a HUD exists by the time the event fires; otherwise the
// four panels are not added by this route.
void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.name() != SceneNames::Home) return;
  if (HUDSystem* hud = HUDSystem::Existing()) AddInventoryPanelSources(*hud);
}

}  // namespace

void RegisterInventoryTemplates() {
  static engine::Event<engine::Scene&, engine::LoadSceneMode>* subscribedTo = nullptr;
  static engine::Event<engine::Scene&, engine::LoadSceneMode>::Handle handle{};
  auto& loaded = engine::SceneManager::sceneLoaded();
  // Registering again would otherwise leave two subscriptions. The handle belongs to one event
  // object, so it is removed only when sceneLoaded() still returns that same object; for a
  // different one the old handle means nothing.
  if (subscribedTo == &loaded) loaded.Remove(handle);
  handle = loaded += OnSceneLoaded;
  subscribedTo = &loaded;
  engine::Templates::Register("InventoryCharacterUI", BuildIconTile<InventoryCharacterUI>);
  engine::Templates::Register("InventoryItemUI", BuildIconTile<InventoryItemUI>);
  engine::Templates::Register("InventoryEquipmentUI", BuildIconTile<InventoryEquipmentUI>);
  engine::Templates::Register("QuestSingleChestUI", BuildChest);
  engine::Templates::Register("QuestTaskUI", BuildTask);
  engine::Templates::Register(QuestPanel::kTemplateKey, BuildQuestPanel);
  engine::Templates::Register(DungeonPanel::kTemplateKey, BuildDungeonPanel);
  engine::Templates::Register(InventoryPanel::kTemplateKey, BuildInventoryPanel);
  engine::Templates::Register(ForgePanelSelectItem::kTemplateKey, BuildForgeSelectItem);
  engine::Templates::Register(ForgePanel::kTemplateKey, BuildForgePanel);
}

// May be called repeatedly on the same HUD, since a panel it already holds is skipped.
void AddInventoryPanelSources(HUDSystem& hud) {
  for (const char* key : kPanelTemplates) {
    GameObject* prototype = engine::Templates::Get(key);
    Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
    bool held = false;
    // Sources are compared by the address of the prototype's Panel, not by key. This relies on
    // Templates::Get returning the same prototype for a key each time.
    for (const auto& source : hud.listPanelSource) held = held || source.get() == panel;
    if (!held) hud.AddPanelSource(key);
  }
}

}  // namespace OrvaneTeam
