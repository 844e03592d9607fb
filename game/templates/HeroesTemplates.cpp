/*
 * Builds the hero list, hero detail and squad setup screens, together with the tiles, rows and
 * cards they copy. Each builder fills a root with components and children and stores the pointers
 * in the component that will drive them; small helpers make the images, labels and buttons.
 * Repeated parts come from their own templates, fetched by key while a screen is being built, so
 * those keys have to be registered by then. RegisterHeroesTemplates files the builders, and
 * AddHeroesPanelSources afterwards offers the panels to a HUDSystem.
 */
#include "templates/HeroesTemplates.h"
#include "templates/TemplateParts.h"

#include <string>
#include <tuple>

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/Heroes/FormationSlotUI.h"
#include "home/Map/CollectionUI.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "home/Heroes/Stars/StarUpPanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotUI.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "home/Squad/HeroDragHandler.h"
#include "home/Squad/HeroDropHandler.h"
#include "home/Squad/HeroSelectUI.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "templates/GearTemplates.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// RegisterHeroesTemplates registers only the first three of these keys. The gear and star panels
// may or may not be registered when AddHeroesPanelSources runs, so it tests each key first.
constexpr const char* kPanelTemplates[] = {HeroSlotPanel::kTemplateKey, HeroDetailPanel::kTemplateKey,
                                           SetupTeamPanel::kTemplateKey, GearUpgradePanel::kTemplateKey,
                                           StarDownPanel::kTemplateKey, StarUpPanel::kTemplateKey};

// The board's six places on the squad screen and where each stands on the home map.
constexpr Vector2 kBoardPlaces[SquardUI::kPlaceCount] = {{-300, 200}, {0, 200}, {300, 200},
                                                         {-300, -100}, {0, -100}, {300, -100}};
// Entry i belongs to entry i of kBoardPlaces, so the two tables have to be reordered together.
// Board x of -300, 0 and 300 becomes map x of -2, 0 and 2, and board y of 200 and -100 becomes map
// z of 1 and -1: place 5 at {300, -100} stands at {2, 0, -1}.
constexpr engine::Vector3 kMapPlaces[SquardUI::kPlaceCount] = {{-2, 0, 1}, {0, 0, 1}, {2, 0, 1},
                                                               {-2, 0, -1}, {0, 0, -1}, {2, 0, -1}};

using TemplateParts::Node;

engine::Image* Img(GameObject& parent, const char* name, Vector2 size, Vector2 at = {}) {
  return TemplateParts::Picture(parent, name, size, at, false);
}

engine::Text* Txt(GameObject& parent, const char* name, Vector2 at = {}, Vector2 size = {240, 50}) {
  auto* text = Node(parent, name, size, at).AddComponent<engine::Text>();
  // Labels often lie on buttons and cards. With raycasts off, a tap on the words goes through to
  // the control beneath.
  text->SetRaycastTarget(false);
  return text;
}

// Makes a button without a caption. Where one is needed the caller adds a Txt child to the
// returned button, as BuildUpgradeTab does for Upgrade and Deploy.
engine::Button* Btn(GameObject& parent, const char* name, Vector2 at, Vector2 size = {220, 90}) {
  GameObject& go = Node(parent, name, size, at);
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

// The squad screen's Collection tab: the preview card of the hero tapped in the list.
constexpr int kCollectionStars = 5;

// Works on an object that Node has already placed, so unlike the template builders it adds no
// RectTransform of its own.
void BuildCollectionView(GameObject& root) {
  auto* view = root.AddComponent<CollectionUI>();
  view->nameChamp = Txt(root, "NameChamp", {0, 420}, {600, 60});
  // The stars stand at x = -120, -60, 0, 60 and 120. At 48 wide with a step of 60, that leaves 12
  // between neighbours. Changing kCollectionStars means changing the -120 start too, or the row is
  // no longer centred on 0.
  for (int i = 0; i < kCollectionStars; ++i)
    view->starChamp.emplace_back(Img(root, ("Star" + std::to_string(i)).c_str(), {48, 48}, {-120.0f + 60.0f * static_cast<float>(i), 360}));
  // The order matters: with both sprites present, index 0 is the lit star and index 1 the unlit
  // one. A sprite that cannot be read is skipped, not stored empty, so the list can be shorter
  // than two and later entries move up.
  for (const char* key : {"Star_On", "Star_Off"})
    if (auto sprite = engine::ContentStore::ReadSprite(key)) view->stars.push_back(*sprite);
  view->classIcon = Img(root, "ClassIcon", {64, 64}, {-340, 420});
  view->txtHealth = Txt(root, "TxtHealth", {-250, -300});
  view->txtAttack = Txt(root, "TxtAttack", {0, -300});
  view->txtDef = Txt(root, "TxtDef", {250, -300});
  // An empty node that serves only as the anchor for the hero's model.
  view->charcterPos = &Node(root, "CharacterPos", {400, 600}, {0, 20}).transform();
  view->statsChamp = Btn(root, "StatsChamp", {380, -300}, {120, 60});
}

void FullScreen(GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  // With the anchors stretched over the whole parent, the size delta is the difference from the
  // parent's size, so zero makes the panel fill it exactly.
  rect->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
}

// Copies the HeroSlotUI template under the parent and renames the copy, so that tiles made from
// one template can be told apart. The position is applied only if the copy has a RectTransform.
// The callers use the returned component directly, so HeroSlotUI has to be registered before any
// screen with tiles is built.
HeroSlotUI* Tile(GameObject& parent, const char* name, Vector2 at = {}) {
  GameObject* go = engine::Instantiate(engine::Templates::Get("HeroSlotUI"), &parent.transform());
  go->SetName(name);
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
  return go->GetComponent<HeroSlotUI>();
}

void BuildHeroSlotUI(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({200, 260});
  root.AddComponent<engine::Image>();
  auto* tile = root.AddComponent<HeroSlotUI>();
  // The button sits on the tile's root, so the whole tile answers a tap, not just the icon.
  tile->onTouchButton = root.AddComponent<engine::Button>();
  tile->heroRarityImage = Img(root, "Rarity", {200, 260});
  tile->heroIcon = Img(root, "HeroIcon", {180, 180}, {0, 20});
  tile->heroTypeIcon = Img(root, "ClassIcon", {50, 50}, {-70, 100});
  // Stars are shown as one icon with a number beside it, not as a row of icons, so the tile keeps
  // its layout whatever the count.
  GameObject& stars = Node(root, "Stars", {120, 40}, {40, 100});
  tile->imgStar = Img(stars, "Star", {40, 40}, {-30, 0});
  tile->starNumberText = Txt(stars, "StarNumber", {20, 0}, {60, 40});
  tile->levelText = Txt(root, "Level", {0, -80});
  tile->nameText = Txt(root, "Name", {0, -110});
  // Ten units wider and taller than the 200 by 260 tile, so the marker shows around its edge.
  tile->selectedImage = Img(root, "Selected", {210, 270});
  tile->selectedImage->gameObject().SetActive(false);
}

void BuildHeroSlotPanel(GameObject& root) {
  FullScreen(root);
  auto* panel = root.AddComponent<HeroSlotPanel>();
  panel->tapToHide = false;
  GameObject& slots = Node(root, "Slots", {1000, 300}, {0, 600});
  // Both slot rows below are built from this one table, so the panel and the formation editor show
  // the same slots in the same order.
  const std::pair<FormationSlots, const char*> slotNames[] = {{FormationSlots::Slot01, "Slot01"},
                                                              {FormationSlots::Slot02, "Slot02"},
                                                              {FormationSlots::Slot03, "Slot03"},
                                                              {FormationSlots::Slot04, "Slot04"}};
  // The four tiles stand at x = -375, -125, 125 and 375. They are 200 wide, which leaves a gap of
  // 50.
  float x = -375;
  for (auto [slot, name] : slotNames) {
    panel->slotFormationUI.insert_or_assign(slot, Tile(slots, name, {x, 0}));
    x += 250;
  }
  GameObject& list = Node(root, "HeroList", {1000, 900}, {0, -100});
  panel->_heroSlotUITemplate = Tile(list, "HeroSlotUI");
  // The hidden sample from which the list's tiles are copied. Active, it would appear as a tile
  // without a hero.
  panel->_heroSlotUITemplate->gameObject().SetActive(false);

  GameObject& filters = Node(root, "Filters", {1000, 100}, {0, 400});
  float fx = -420;
  // Makes one filter per value of ChampClass, so a new class gets its button without a change
  // here. The row does not recentre itself, though: it starts at -420 and steps by 140, so a
  // seventh button stands at 420 and an eighth would already be at 560 in a row 1000 wide.
  for (ChampClass c : engine::EnumValues<ChampClass>()) {
    // Held in a local because Btn takes a bare character pointer, and the string has to outlive
    // that call.
    const std::string name = "Filter" + std::string(engine::EnumToString(c));
    engine::Button* button = Btn(filters, name.c_str(), {fx, 0}, {110, 90});
    engine::Image* on = Img(button->gameObject(), "FilterSelected", {120, 100});
    panel->heroButtonFilters.insert_or_assign(c, HeroFilterUIData{button, on});
    fx += 140;
  }
  panel->heroImageRarities.insert_or_assign(CharacterRarities::Normal, "HeroFrame_Normal");
  panel->heroImageRarities.insert_or_assign(CharacterRarities::Rare, "HeroFrame_Rare");
  panel->heroImageRarities.insert_or_assign(CharacterRarities::SuperRare, "HeroFrame_SuperRare");

  panel->_currencyViewDictionary.insert_or_assign(CurrencyId::coin, Txt(root, "TxtCoin", {-300, 880}));
  panel->_currencyViewDictionary.insert_or_assign(CurrencyId::gem, Txt(root, "TxtGem", {0, 880}));
  // Energy has a field of its own, while coins and gems are looked up by CurrencyId in the
  // dictionary.
  panel->_txtEnergy = Txt(root, "TxtEnergy", {300, 880});
  panel->_formationButton = Btn(root, "FormationButton", {350, 400});

  // The formation editor is a layer of its own inside the panel, with a separate Canvas that the
  // panel also keeps a pointer to. It has its own set of slot tiles and its own list sample, so
  // editing does not touch the tiles of the view behind it.
  GameObject& editor = Node(root, "FormationSlotUI", {1080, 1920});
  auto* group = editor.AddComponent<FormationSlotUI>();
  panel->_formationBGCanvas = editor.AddComponent<engine::Canvas>();
  editor.AddComponent<engine::Image>();
  GameObject& editSlots = Node(editor, "EditSlots", {1000, 300}, {0, 600});
  // Has to be reset: the first loop left x at 625, and the editor's tiles would otherwise start
  // there.
  x = -375;
  for (auto [slot, name] : slotNames) {
    // The prefix gives names such as EditSlot01, distinct from the panel's Slot01. The temporary
    // string lives until the whole statement ends, so the pointer stays valid during the Tile
    // call.
    group->formationSlots.insert_or_assign(slot, Tile(editSlots, (std::string("Edit") + name).c_str(), {x, 0}));
    x += 250;
  }
  GameObject& editList = Node(editor, "EditHeroList", {1000, 900}, {0, -100});
  group->heroSlotUITemplate = Tile(editList, "HeroSlotUI");
  group->heroSlotUITemplate->gameObject().SetActive(false);
  // The panel holds this button, but it is a child of the editor, so it appears and disappears
  // with it.
  panel->_saveFormationButton = Btn(editor, "SaveFormationButton", {0, -800});
  panel->_formationSlotUI = group;
  editor.SetActive(false);
}

void BuildUpgradeDetailRow(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800, 60});
  auto* row = root.AddComponent<UpgradeDetailRow>();
  row->txtAttributeName = Txt(root, "TxtAttributeName", {-280, 0});
  // The old value and the arrow get boxes of 120 and 60, because their positions are only 100
  // apart and two default boxes of 240 would overlap.
  row->txtOldValue = Txt(root, "TxtOldValue", {-40, 0}, {120, 50});
  row->txtArrow = Txt(root, "TxtArrow", {60, 0}, {60, 50});
  row->txtNewValue = Txt(root, "TxtNewValue", {250, 0});
}

// Returns the pair by value; it holds only pointers to components that live under the parent. The
// coloured and the grey icon share one position, as two states of the same picture.
ToggleImagePair TabPair(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {300, 100}, at);
  ToggleImagePair pair;
  pair.bgImage = go.AddComponent<engine::Image>();
  pair.toggle = go.AddComponent<engine::Toggle>();
  pair.icon = Img(go, "Icon", {60, 60}, {-100, 0});
  pair.iconGray = Img(go, "IconGray", {60, 60}, {-100, 0});
  pair.txtTabTitle = Txt(go, "Title", {40, 0}, {180, 60});
  return pair;
}

// Fills the level tab and also reports to the panel, which receives both the tab component and the
// row sample. The group has to exist already, and the UpgradeDetailRow template must be
// registered.
void BuildUpgradeTab(GameObject& group, HeroDetailPanel& panel) {
  auto* tab = group.AddComponent<HeroDetailTabUpgrade>();
  tab->txtPowerCounter = Txt(group, "TxtPowerCounter", {0, 350});
  tab->txtLv = Txt(group, "TxtLv", {-300, 280});
  tab->txtAtk = Txt(group, "TxtAtk", {-100, 280});
  tab->txtHp = Txt(group, "TxtHp", {100, 280});
  tab->txtdef = Txt(group, "Txtdef", {300, 280});
  // The message takes the same place as the stat rows in DetailContainer below, so the two are
  // alternatives.
  tab->txtundeployed = Txt(group, "TxtUndeployed", {0, 100}, {800, 60});
  tab->txtundeployed->SetText("Deploy this hero to level it up");
  GameObject& rows = Node(group, "DetailContainer", {800, 240}, {0, 100});
  tab->detailContainer = &rows.transform();
  // The sample hangs from the group, not from DetailContainer, so emptying the container between
  // heroes leaves it alone.
  GameObject* rowTemplate = engine::Instantiate(engine::Templates::Get("UpgradeDetailRow"), &group.transform());
  rowTemplate->SetName("UpgradeDetailRow");
  rowTemplate->SetActive(false);
  tab->upgradeDetailRow = rowTemplate->GetComponent<UpgradeDetailRow>();
  panel.upgradeDetailRow = tab->upgradeDetailRow;
  GameObject& cost = Node(group, "IngredientGrp", {800, 80}, {0, -80});
  tab->ingredientGrp = &cost;
  tab->txtcoin = Txt(cost, "TxtCoin", {-200, 0});
  tab->txtmeat = Txt(cost, "TxtMeat", {200, 0});
  tab->btnUpgrade = Btn(group, "BtnUpgrade", {0, -220});
  tab->txtbtnPromote = Txt(tab->btnUpgrade->gameObject(), "Caption");
  tab->txtbtnPromote->SetText("Upgrade");
  // Shares the position of the Upgrade button: a hero is offered either upgrading or deploying.
  // Both are left active here, so the choice belongs to the tab.
  tab->btnDeploy = Btn(group, "BtnDeploy", {0, -220});
  tab->txtbtnDeploy = Txt(tab->btnDeploy->gameObject(), "Caption");
  tab->txtbtnDeploy->SetText("Deploy");
  tab->btnTooltip = Btn(group, "BtnTooltip", {380, 350}, {60, 60});
  GameObject& particle = Node(group, "ParticleLevelUp", {10, 10});
  particle.AddComponent<engine::ParticleSystem>();
  // Switched off so that the effect does not play as soon as the tab appears.
  particle.SetActive(false);
  tab->particleLevelUp = &particle;
  panel.heroDetailTabUpgrade = tab;
}

void BuildHeroDetailPanel(GameObject& root) {
  FullScreen(root);
  auto* panel = root.AddComponent<HeroDetailPanel>();
  panel->tapToHide = false;
  GameObject& anchor = Node(root, "CharacterPos", {600, 600}, {0, 400});
  // The anchor starts inactive, so a model placed under it stays invisible until the anchor is
  // activated.
  anchor.SetActive(false);
  panel->characterPos = &anchor.transform();
  panel->txtChampName = Txt(root, "TxtChampName", {0, 850});
  panel->txtChampClass = Txt(root, "TxtChampClass", {-300, 780});
  panel->imgChampClass = Img(root, "ImgChampClass", {60, 60}, {-420, 780});
  panel->txtChampLevel = Txt(root, "TxtChampLevel", {300, 780}, {80, 50});
  panel->imgStarLevel = Img(root, "ImgStarLevel", {50, 50}, {380, 780});
  // Lies exactly on ImgStarLevel, so the coloured and the grey star are two states of one place.
  panel->imgStarLevelGray = Img(root, "ImgStarLevelGray", {50, 50}, {380, 780});
  GameObject& power = Node(root, "Power", {400, 60}, {0, 700});
  panel->power = &power;
  panel->txtPowerCounter = Txt(power, "TxtPowerCounter");
  panel->txtLv = Txt(root, "TxtLv", {-300, 640});
  panel->txtAtk = Txt(root, "TxtAtk", {-100, 640});
  panel->txtHp = Txt(root, "TxtHp", {100, 640});
  panel->txtdef = Txt(root, "Txtdef", {300, 640});
  panel->btnBack = Btn(root, "BtnBack", {-420, 880}, {120, 90});
  panel->btnLeft = Btn(root, "BtnLeft", {-450, 400}, {100, 100});
  panel->btnRight = Btn(root, "BtnRight", {450, 400}, {100, 100});
  panel->btnStarDown = Btn(root, "BtnStarDown", {420, 700}, {120, 90});
  panel->btnRageSkillInfo = Btn(root, "BtnRageSkillInfo", {-420, 700}, {90, 90});
  panel->btnSkin = Btn(root, "BtnSkin", {420, 600}, {90, 90});
  panel->imgRageSkillIcon = Img(root, "ImgRageSkillIcon", {80, 80}, {-420, 700});

  GameObject& tabs = Node(root, "Tabs", {1000, 100}, {0, 80});
  // The order of these three calls fixes the indices used below: 0 is Level, 1 is Star and 2 is
  // Gear. Moving one without the others would tie a toggle to the wrong title.
  panel->toggles.push_back(TabPair(tabs, "TogUpgrade", {-330, 0}));
  panel->toggles.push_back(TabPair(tabs, "TogStarUp", {0, 0}));
  panel->toggles.push_back(TabPair(tabs, "TogGear", {330, 0}));
  // Copies the Toggle pointer, not a reference into the vector, so it stays good even if the
  // vector grows later.
  panel->togUpgrade = panel->toggles[0].toggle;
  panel->togStarUp = panel->toggles[1].toggle;
  panel->togGear = panel->toggles[2].toggle;
  panel->toggles[0].txtTabTitle->SetText("Level");
  panel->toggles[1].txtTabTitle->SetText("Star");
  panel->toggles[2].txtTabTitle->SetText("Gear");

  // The three groups cover the same area, so only one may be active at a time. Upgrade is left on
  // and is the tab the panel opens with; the other two are filled first and then switched off.
  GameObject& upgrade = Node(root, "UpgradeGroup", {1000, 800}, {0, -400});
  BuildUpgradeTab(upgrade, *panel);
  panel->upgradeGroup = &upgrade;
  GameObject& starUp = Node(root, "StarUpGroup", {1000, 800}, {0, -400});
  BuildStarUpTab(starUp, *panel);
  starUp.SetActive(false);
  panel->starUpGroup = &starUp;
  GameObject& gear = Node(root, "GearGroup", {1000, 800}, {0, -400});
  BuildGearTab(gear, *panel);
  gear.SetActive(false);
  panel->gearGroup = &gear;
}

void BuildHeroSelectUI(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({180, 220});
  root.AddComponent<engine::Image>();
  auto* card = root.AddComponent<HeroSelectUI>();
  // The button and the drag handler sit on the same object, so one card can be both tapped and
  // dragged.
  card->selectBt = root.AddComponent<engine::Button>();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<HeroDragHandler>();
  card->imageBg = Img(root, "ImageBg", {170, 210});
  card->model3DHolder = &Node(root, "Model3DHolder", {160, 160}).transform();
  card->classChamp = Img(root, "ClassChamp", {50, 50}, {-60, 80});
  card->starCountTxt = Txt(root, "StarCount", {50, 80}, {60, 40});
  GameObject& selected = Node(root, "Selected", {190, 230});
  // The frame covers the card and is slightly larger than it, so it must not catch raycasts, or a
  // selected card could no longer be tapped or dragged.
  selected.AddComponent<engine::Image>()->SetRaycastTarget(false);
  selected.SetActive(false);
  card->selected = &selected;
  GameObject& notif = Node(root, "Notif", {40, 40}, {70, 90});
  notif.SetActive(false);
  card->notifObject = &notif;
}

void BuildSetupTeamPanel(GameObject& root) {
  FullScreen(root);
  auto* panel = root.AddComponent<SetupTeamPanel>();
  panel->tapToHide = false;
  // Each tuple carries the address of a button field in the panel, and the loop writes the new
  // button through it, so both tab buttons are made the same way.
  for (auto [field, name, at] : {std::tuple{&panel->SquardBtn, "SquardBtn", Vector2{-150, 850}},
                                 std::tuple{&panel->CollectBtn, "CollectBtn", Vector2{150, 850}}}) {
    engine::Button* button = Btn(root, name, at, {280, 40});
    // Reads the height from the panel's own member, so both buttons start at the unselected height
    // the panel itself works with. The panel component has to be added before this loop.
    button->gameObject().AddComponent<engine::LayoutElement>()->SetPreferredHeight(panel->normalPreferredHeight);
    *field = button;
  }
  // The card sample is placed under the root, not in ContainList, so clearing the list does not
  // destroy it.
  GameObject* prefab = engine::Instantiate(engine::Templates::Get("HeroSelectUI"), &root.transform());
  prefab->SetName("ChampPrefab");
  prefab->SetActive(false);
  panel->ChampPrefab = prefab->GetComponent<HeroSelectUI>();

  GameObject& squadObject = Node(root, "SquardUI", {1000, 1000}, {0, 250});
  auto* squad = squadObject.AddComponent<SquardUI>();
  // The squad view and the panel point at each other: this is one direction, and panel->squardUI
  // further down is the other.
  squad->setupTeamPanel = panel;
  GameObject& board = Node(squadObject, "Board", {1000, 700}, {0, 100});
  // Index i has to mean the same place in placeTeam, slotIcons and spawnInMap. The first two are
  // appended in loop order and the third is written by index, so a place skipped here would shift
  // the lists against the map positions.
  for (int i = 0; i < SquardUI::kPlaceCount; ++i) {
    const std::string name = "Place" + std::to_string(i);
    GameObject& place = Node(board, name.c_str(), {200, 240}, kBoardPlaces[i]);
    place.AddComponent<engine::Image>();
    // Makes the place a drop target for the cards, which carry the matching HeroDragHandler.
    place.AddComponent<HeroDropHandler>();
    squad->placeTeam.emplace_back(&place.transform());
    panel->slotIcons.emplace_back(&place.transform());
    squad->spawnInMap[static_cast<std::size_t>(i)] = kMapPlaces[i];
  }
  squad->QuickBtn = Btn(squadObject, "QuickBtn", {-360, -400});
  squad->ClearAllBtn = Btn(squadObject, "ClearAllBtn", {-120, -400});
  squad->SaveBtn = Btn(squadObject, "SaveBtn", {120, -400});
  squad->CancelBtn = Btn(squadObject, "CancelBtn", {360, -400});
  panel->squardUI = squad;
  panel->SquardUIObject = &squadObject;
  panel->contentUI = &squadObject.transform();
  panel->GoForTutorial = &board.transform();

  GameObject& collection = Node(root, "CollectUI", {1000, 1000}, {0, 250});
  BuildCollectionView(collection);
  // Takes the same area as the squad view and starts hidden, so the screen opens on the squad tab.
  collection.SetActive(false);
  panel->CollectUI = &collection;
  // The hero list hangs from the root, outside both tabs, so it stays in view when the player
  // switches between them.
  GameObject& list = Node(root, "ContainList", {1000, 500}, {0, -600});
  panel->containList = &list.transform();
}

}  // namespace

// The tile, row and card come first, because the three panel builders copy them by key:
// HeroSlotPanel needs HeroSlotUI, HeroDetailPanel needs UpgradeDetailRow, and SetupTeamPanel needs
// HeroSelectUI.
void RegisterHeroesTemplates() {
  engine::Templates::Register("HeroSlotUI", BuildHeroSlotUI);
  engine::Templates::Register("UpgradeDetailRow", BuildUpgradeDetailRow);
  engine::Templates::Register("HeroSelectUI", BuildHeroSelectUI);
  engine::Templates::Register(HeroSlotPanel::kTemplateKey, BuildHeroSlotPanel);
  engine::Templates::Register(HeroDetailPanel::kTemplateKey, BuildHeroDetailPanel);
  engine::Templates::Register(SetupTeamPanel::kTemplateKey, BuildSetupTeamPanel);
}

void AddHeroesPanelSources(HUDSystem& hud) {
  for (const char* key : kPanelTemplates) {
    // A key that is not registered yet is passed over, not reported. Calling the function again
    // after its registration adds that panel then, while the ones already held are left out.
    if (!engine::Templates::Has(key)) continue;
    GameObject* prototype = engine::Templates::Get(key);
    Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
    bool held = false;
    // A panel counts as held when a source points at the prototype's own Panel, so identity
    // decides, not the name. Once true, held stays true for the rest of the loop.
    for (const auto& source : hud.listPanelSource) held = held || source.get() == panel;
    if (!held) hud.AddPanelSource(key);
  }
}

}  // namespace OrvaneTeam
