/*
 * Builds in code the object trees of the shop screen, the option tile and the choose-a-reward
 * popup, and registers each builder under a template key. A builder receives a root object, adds
 * components and children to it, and stores pointers to them in the fields of the panel classes.
 * Small helpers make single children, tiles are made of those, zones of tiles, and the screen of
 * zones. Sprites, packs and catalogues are read from ContentStore during the build, and a missing
 * catalogue is logged and replaced by a default one so the build goes on.
 */
#include "templates/ShopTemplates.h"

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/log/Debug.h"
#include "foundation/Config/ChestConfig.h"
#include "foundation/Parsers/JsonParser.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/EquipmentContainer.h"
#include "items/Shop/ShopChestTiles.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopChoosePanel.h"
#include "items/Shop/ShopDailyPackUI.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopNavigationController.h"
#include "items/Shop/ShopPanel.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Editor data of the four tiles: gem prices of one and of ten openings, and the openings per choice.
constexpr int kEquipmentX1 = 90, kEquipmentX10 = 900;
// Ten openings cost exactly ten times one (150 x 10 = 1500, and 90 x 10 = 900 for gear). The
// totals are separate constants, so a change to one price needs the other changed by hand.
constexpr int kCharacterX1 = 150, kCharacterX10 = 1500;
constexpr int kOpeningsPerChoice = 50;

// Adds the RectTransform itself, so callers that need it later fetch it with GetComponent and do
// not add another. Returning a reference lets a component be added in the same expression.
GameObject& Child(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *go;
}

engine::Text* TextChild(GameObject& parent, const char* name, Vector2 at = {0, 0}) {
  return Child(parent, name, {200, 40}, at).AddComponent<engine::Text>();
}

// The Image and the Button share one object. Icons, prices and badges are then hung below it
// through the returned button's gameObject().
engine::Button* ButtonChild(GameObject& parent, const char* name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject& go = Child(parent, name, size, at);
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

// One builder serves the four tile classes, which must all have the field names used here; a class
// lacking one fails to compile. The rare hero tile, for example, gets character_rare_chest, prices
// 150 and 1500, and y 150.
template <class Tile>
Tile* BuildTile(GameObject& parent, const char* name, ChestID id, EChestType type, EChestRarity rarity, int x1,
                int x10, float y) {
  GameObject& go = Child(parent, name, {500, 300}, {0, y});
  auto* tile = go.AddComponent<Tile>();
  tile->_chestConfig._chestID = id;
  tile->_chestConfig._chestType = type;
  tile->_chestConfig._chestRarity = rarity;
  // Derived from the same argument as _chestRarity, so the flag and the config cannot disagree
  // when the tile is built.
  tile->_rareOrNormal = rarity == EChestRarity::rare;
  tile->_x1Price = x1;
  tile->_x10Price = x10;
  engine::Button* x1Btn = ButtonChild(go, "X1Btn", {200, 80}, {-120, -100});
  engine::Button* x10Btn = ButtonChild(go, "X10Btn", {200, 80}, {120, -100});
  tile->_x1Btn = x1Btn;
  tile->_x10Btn = x10Btn;
  tile->_x1PriceTxt = TextChild(x1Btn->gameObject(), "PriceTxt");
  tile->_x10PriceTxt = TextChild(x10Btn->gameObject(), "PriceTxt");
  tile->get1Icon = Child(x1Btn->gameObject(), "Icon", {40, 40}, {-70, 0}).AddComponent<engine::Image>();
  tile->get10Icon = Child(x10Btn->gameObject(), "Icon", {40, 40}, {-70, 0}).AddComponent<engine::Image>();
  // Measured from the button's centre, a 20-wide badge at (90, 30) reaches x 100 and y 40, exactly
  // the top right corner of a 200 x 80 button. Resizing the buttons means moving the badges.
  tile->notix1 = engine::Ref<GameObject>(&Child(x1Btn->gameObject(), "Noti", {20, 20}, {90, 30}));
  tile->notix10 = engine::Ref<GameObject>(&Child(x10Btn->gameObject(), "Noti", {20, 20}, {90, 30}));
  tile->chestIcon = engine::ContentStore::ReadSprite("Chest_Key");
  tile->gemIcon = engine::ContentStore::ReadSprite("Currency_Gem");
  return tile;
}

// Builds a zone with its rare tile above its normal one. The tiles are 300 high and centred at 150
// and -150, so they meet in the middle and end at 300, leaving room for the progress bar at 320
// inside the 700-high zone.
template <class Rare, class Normal>
ShopGachaZone* BuildZone(GameObject& content, const char* name, EChestType type, int x1, int x10, float y) {
  GameObject& go = Child(content, name, {1000, 700}, {0, y});
  auto* zone = go.AddComponent<ShopGachaZone>();
  // Decides both chest IDs below: any type other than character gets the item chests.
  const bool hero = type == EChestType::character;
  zone->_rareChestUI = BuildTile<Rare>(go, "RareChest", hero ? ChestID::character_rare_chest : ChestID::item_rare_chest,
                                       type, EChestRarity::rare, x1, x10, 150);
  zone->_normalChestUI = BuildTile<Normal>(go, "NormalChest",
                                           hero ? ChestID::character_normal_chest : ChestID::item_normal_chest, type,
                                           EChestRarity::normal, x1, x10, -150);
  zone->_maxChestToClaim = kOpeningsPerChoice;
  auto* bar = Child(go, "ProgressBar", {600, 30}, {0, 320}).AddComponent<engine::Image>();
  // A Filled image can be drawn in part, which is how one picture shows progress; the amount
  // itself is not set here.
  bar->SetType(engine::Image::Type::Filled);
  zone->_progressBar = bar;
  zone->_progressText = TextChild(go, "ProgressTxt", {0, 320});
  return zone;
}

// The result is never null. If the text is missing, the parser is not called; in that case, or
// when parsing fails, the error is logged and the config is returned as it stands, so callers can
// read Packs() without a check.
std::shared_ptr<const IAPDailysPackConfig> DailyPackCatalogue() {
  auto config = std::make_shared<IAPDailysPackConfig>();
  const auto text = engine::ContentStore::ReadAssetText("IAPDailysPackConfig");
  JsonParser parser;
  if (!text || !parser.TryParse(*text, *config)) engine::Debug::LogError("Missing daily pack catalogue: IAPDailysPackConfig");
  return config;
}

// One tile per catalogue pack, three reward chips each.
void BuildDailyPacks(GameObject& zoneRoot) {
  auto* zone = zoneRoot.AddComponent<ShopDailyPacks>();
  zone->_config = DailyPackCatalogue();
  zone->_timerTxt = TextChild(zoneRoot, "TimerTxt", {0, 260});
  // The catalogue alone decides how many tiles exist: an empty one gives a zone with just its
  // timer. Tiles are appended in catalogue order, so _packUIs[i] belongs to pack i.
  const std::size_t packs = zone->_config->Packs().size();
  for (std::size_t i = 0; i < packs; ++i) {
    GameObject& go = Child(zoneRoot, ("DailyPack" + std::to_string(i)).c_str(), {300, 450},
                           {-330.0f + 330.0f * static_cast<float>(i % 3), 0});
    auto* tile = go.AddComponent<ShopDailyPackUI>();
    tile->_nameTxt = TextChild(go, "NameTxt", {0, 180});
    for (int j = 0; j < 3; ++j) {
      // The chips are copies of another template, which has to be available when this builder
      // runs. A null copy is skipped, so code using _rewardUIs must go by its size and not assume
      // three entries.
      GameObject* chip = engine::Instantiate(engine::Templates::Get(ShopRewardInfoUI::kTemplateKey), &go.transform());
      if (chip != nullptr) tile->_rewardUIs.push_back(engine::Ref<ShopRewardInfoUI>(chip->GetComponent<ShopRewardInfoUI>()));
    }
    tile->_purchaseBtn = ButtonChild(go, "PurchaseBtn", {240, 80}, {0, -180});
    tile->_priceTxt = TextChild(tile->_purchaseBtn->gameObject(), "PriceTxt");
    zone->_packUIs.push_back(engine::Ref<ShopDailyPackUI>(tile));
  }
}

// Builds the shop's header: a main button with icon, title and arrow, and a dropdown holding a
// second button of the same make. The controller is handed to the panel at the end, with its
// fields filled.
void BuildNavigation(GameObject& root, ShopPanel& panel) {
  GameObject& go = Child(root, "ShopNavigation", {600, 100}, {0, 800});
  auto* nav = go.AddComponent<ShopNavigationController>();
  nav->_iconMain = engine::ContentStore::ReadSprite("Shop_Main");
  nav->_iconGuild = engine::ContentStore::ReadSprite("Shop_Guild");
  nav->_btnMain = ButtonChild(go, "BtnMain", {400, 90});
  nav->_btnMainIcon = Child(nav->_btnMain->gameObject(), "Icon", {60, 60}, {-150, 0}).AddComponent<engine::Image>();
  nav->_txtTitle = TextChild(nav->_btnMain->gameObject(), "Title");
  auto& arrow = Child(nav->_btnMain->gameObject(), "Arrow", {30, 30}, {170, 0});
  arrow.AddComponent<engine::Image>();
  nav->_iconArrow = arrow.GetComponent<engine::RectTransform>();
  GameObject& dropdown = Child(go, "Dropdown", {400, 300}, {0, -20});
  nav->_dropdownContainer = engine::Ref<GameObject>(&dropdown);
  nav->_dropdownRect = dropdown.GetComponent<engine::RectTransform>();
  nav->_btnDropdown = ButtonChild(dropdown, "BtnDropdown", {400, 90});
  nav->_btnDropdownIcon =
      Child(nav->_btnDropdown->gameObject(), "Icon", {60, 60}, {-150, 0}).AddComponent<engine::Image>();
  nav->_txtTitleDropDown = TextChild(nav->_btnDropdown->gameObject(), "Title");
  // The dropdown starts closed. It is switched off as a whole, so its button, icon and title are
  // hidden with it.
  dropdown.SetActive(false);
  panel._shopNavigation = nav;
}

void BuildShopPanel(GameObject& root) {
  // The root does not come from Child, so its RectTransform has to be added here before it can be
  // sized.
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({1080, 1920});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<ShopPanel>();
  panel->tapToHide = false;
  panel->tabOnSprite = engine::ContentStore::ReadSprite("Shop_TabOn");
  panel->tabOffSprite = engine::ContentStore::ReadSprite("Shop_TabOff");
  BuildNavigation(root, *panel);
  panel->txtContributionPoint = TextChild(root, "TxtContributionPoint", {400, 800});

  GameObject& scroll = Child(root, "ScrollList", {1080, 1400}, {0, -100});
  auto* list = scroll.AddComponent<engine::ScrollRect>();
  GameObject& viewport = Child(scroll, "Viewport", {1080, 1400});
  // Half of 2800 is 1400, so a centre at -700 puts the top edge at 700, level with the top of the
  // 1400-high viewport. The list therefore opens at its beginning; a new content height needs a
  // new offset.
  GameObject& content = Child(viewport, "Content", {1080, 2800}, {0, -700});
  list->SetViewport(viewport.GetComponent<engine::RectTransform>());
  list->SetContent(content.GetComponent<engine::RectTransform>());
  list->SetHorizontal(false);
  panel->_scrollRect = list;
  // Zones are 700 high, so a centre at 1000 covers 650 to 1350 and one at 200 covers -150 to 550.
  // The daily packs at -700 cover -1000 to -400, which keeps all three apart and inside the
  // content's range of -1400 to 1400.
  panel->_equipmentGachaZone = BuildZone<EquipmentRareChestUI, EquipmentNormalChestUI>(
      content, "EquipmentGachaZone", EChestType::item, kEquipmentX1, kEquipmentX10, 1000);
  panel->_characterGachaZone = BuildZone<CharacterRareChestUI, CharacterNormalChestUI>(
      content, "CharacterGachaZone", EChestType::character, kCharacterX1, kCharacterX10, 200);
  GameObject& daily = Child(content, "DailyPacks", {1000, 600}, {0, -700});
  panel->_dailyPacks = engine::Ref<GameObject>(&daily);
  BuildDailyPacks(daily);
  // The guild sections hang from the root and not from the scrolled content, so they stay put when
  // the list moves.
  panel->_guildDailyPacks = engine::Ref<GameObject>(&Child(root, "GuildDailyPacks", {1000, 600}, {0, 300}));
  panel->_guildWeeklyPacks = engine::Ref<GameObject>(&Child(root, "GuildWeeklyPacks", {1000, 600}, {0, -400}));
  panel->btnItemChooseChest = ButtonChild(panel->_equipmentGachaZone->gameObject(), "BtnItemChooseChest", {120, 120}, {420, 320});
  panel->btnCharacterChooseChest =
      ButtonChild(panel->_characterGachaZone->gameObject(), "BtnCharacterChooseChest", {120, 120}, {420, 320});

  // Names and targets are matched by index, so both arrays must keep the same order and length as
  // the loop below. The targets exist already because the zones and the daily packs were built
  // above.
  const char* tabNames[] = {"TabEquipment", "TabCharacter", "TabDailyPacks"};
  engine::RectTransform* targets[] = {panel->_equipmentGachaZone->gameObject().GetComponent<engine::RectTransform>(),
                                      panel->_characterGachaZone->gameObject().GetComponent<engine::RectTransform>(),
                                      daily.GetComponent<engine::RectTransform>()};
  for (int i = 0; i < 3; ++i) {
    ShopTab tab;
    tab.button = ButtonChild(root, tabNames[i], {300, 90}, {-340.0f + 340.0f * static_cast<float>(i), 680});
    tab.focusTarget = targets[i];
    panel->_tabs.push_back(tab);
  }
}

// Always returns a usable object: if reading fails, the error is logged with the asset key and a
// default-constructed catalogue takes its place. A catalogue type needs ReadFromContent, kAssetKey
// and a default constructor.
template <class Catalogue>
std::shared_ptr<const Catalogue> ReadCatalogue() {
  auto read = Catalogue::ReadFromContent();
  if (!read) engine::Debug::LogError(std::string("Missing catalogue: ") + Catalogue::kAssetKey);
  return std::make_shared<const Catalogue>(read ? std::move(*read) : Catalogue{});
}

constexpr const char* kChooseOptionKey = "ShopChooseOption";

// The option tile: a gear and a hero picture (one shown), the tick, and its own button.
void BuildChooseOption(GameObject& go) {
  auto* rt = go.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({140, 140});
  go.AddComponent<engine::Image>();
  go.AddComponent<engine::Button>();
  auto* option = go.AddComponent<ShopChooseOption>();
  option->imgEquipmentIcon = Child(go, "ImgEquipmentIcon", {120, 120}).AddComponent<engine::Image>();
  option->imgCharacterIcon = Child(go, "ImgCharacterIcon", {120, 120}).AddComponent<engine::Image>();
  // The pictures and the tick lie over the tile, so they let pointer hits through to the tile's
  // own image and button.
  for (engine::Image* picture : {option->imgEquipmentIcon.get(), option->imgCharacterIcon.get()})
    picture->SetRaycastTarget(false);
  GameObject& tick = Child(go, "ImgTick", {40, 40}, {50, 50});
  tick.AddComponent<engine::Image>()->SetRaycastTarget(false);
  option->imgTick = engine::Ref<GameObject>(&tick);
}

void BuildShopChoosePanel(GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the root fill its parent at any
  // resolution.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<ShopChoosePanel>();
  panel->characterDatabase = ReadCatalogue<ObjectsDatabaseOs>();
  panel->equipmentDatabase = ReadCatalogue<EquipmentContainer>();
  GameObject& body = Child(root, "Popup", {960, 1200});
  body.AddComponent<engine::Image>();
  panel->popup = &body.transform();
  // One row: the gear catalogue's six entries fit side by side.
  GameObject& container = Child(body, "OptionContainer", {920, 160}, {0, 80});
  auto* row = container.AddComponent<engine::HorizontalLayoutGroup>();
  // Six tiles of 140 and five gaps of 10 take 890 of the row's 920. A seventh would need 1040, and
  // spacing above 16 would overflow even with six.
  row->SetSpacing(10);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  panel->optionContainer = &container.transform();
  // The field points at the prototype itself, not at a copy, so changes made through it would show
  // in later copies. Without a prototype it stays unset.
  if (GameObject* prototype = engine::Templates::Get(kChooseOptionKey))
    panel->shopChooseOption = prototype->GetComponent<ShopChooseOption>();
  panel->btnSelect = ButtonChild(body, "BtnSelect", {300, 110}, {0, -480});
}

}  // namespace

void RegisterShopTemplates() {
  // The option tile is registered before the popup, whose builder looks it up by key, so the key
  // is known whenever the popup gets built.
  engine::Templates::Register(ShopPanel::kTemplateKey, BuildShopPanel);
  engine::Templates::Register(kChooseOptionKey, BuildChooseOption);
  engine::Templates::Register(ShopChoosePanel::kTemplateKey, BuildShopChoosePanel);
}

void AddShopPanelSources(HUDSystem& hud) {
  hud.AddPanelSource(ShopPanel::kTemplateKey);
  hud.AddPanelSource(ShopChoosePanel::kTemplateKey);
}

}  // namespace OrvaneTeam
