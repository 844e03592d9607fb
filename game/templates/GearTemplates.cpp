/*
 * Builds the UI object trees of the gear and star screens in code and stores the child widgets in
 * the fields of the components that drive them. Small helpers make pictures, texts, buttons and
 * slot frames, and the Build functions combine them. Popups, tiles and rows are registered under
 * string keys, while the two hero detail tabs are built straight into a group supplied by the
 * caller. Larger templates instantiate smaller ones by key, so the row, card and tile keys must be
 * registered before a popup using them is built.
 */
#include "templates/GearTemplates.h"
#include "templates/TemplateParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/Gear/SwapItemGroup.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Stars/CharMaterialFrame.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "home/Heroes/Stars/StarUpPanel.h"
#include "engine/render/ParticleSystem.h"
#include "home/Heroes/UpgradeDetailRow.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Equipment/ItemStatInformTemplate.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Rows sit 55 units apart starting at y = 50, so the fourth lands at -115 inside a 300-high
// container. A higher count needs a taller container or a smaller step in BuildUpgradeGroup.
constexpr int kSubStatRows = 4;
// The position here is also the index into slotButtons and slotFrames, so reordering changes which
// name goes with which index. The text ends up in the object name: index 4 gives "BtnSlotWeapon1".
// SlotRow loops to a literal 6, which has to match this length.
constexpr const char* kSlotNames[6] = {"Armor", "Helmet", "Necklace", "Ring", "Weapon1", "Weapon2"};

using TemplateParts::Node;

engine::Image* Img(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {}) {
  return TemplateParts::Picture(parent, name, size, at, false);
}

// Raycasts are switched off so that a text lying over a button does not take the pointer hit meant
// for the button.
engine::Text* Txt(GameObject& parent, const std::string& name, Vector2 at = {}, Vector2 size = {240, 50}) {
  auto* text = Node(parent, name, size, at).AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// The Image goes on the same object as the Button to give it a graphic that can be hit. A null
// caption creates no text child, which leaves callers free to add their own content, as SlotRow
// does with a frame and BuildStarUpTab with a text it keeps a pointer to.
engine::Button* Btn(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {220, 90},
                    const char* caption = nullptr) {
  GameObject& go = Node(parent, name, size, at);
  go.AddComponent<engine::Image>();
  auto* button = go.AddComponent<engine::Button>();
  if (caption != nullptr) Txt(go, "Caption", {}, size)->SetText(caption);
  return button;
}

// Sizes follow from the outer size: at 180 x 180 the icon is 160 x 160 and the level text sits at
// y = -90 + 15 = -75, just inside the bottom edge. The level is created last so that it draws over
// the frame and icon.
GearSlotFrame* Frame(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {140, 140}) {
  GameObject& go = Node(parent, name, size, at);
  auto* frame = go.AddComponent<GearSlotFrame>();
  frame->gearFrameData = GearFrameData::ReadFromContent();
  frame->imgGearFrame = Img(go, "ImgGearFrame", size);
  frame->imgGearIcon = Img(go, "ImgGearIcon", {size.x - 20, size.y - 20});
  frame->txtGearLevel = Txt(go, "TxtGearLevel", {0, -size.y / 2 + 15}, {size.x, 30});
  return frame;
}

// Six slot buttons, each carrying its frame, in two rows of three.
void SlotRow(GameObject& parent, std::array<engine::Ref<engine::Button>, 6>& buttons,
             std::array<engine::Ref<GearSlotFrame>, 6>& frames, Vector2 origin, float step) {
  // The remainder picks the column and the integer quotient the row, with y decreasing downwards.
  // With origin {-300, 560} and step 150, index 4 is column 1, row 1, at {-150, 410}; its button
  // is 140 wide and its frame 130, which leaves a 10 unit gap between neighbours.
  for (std::size_t i = 0; i < 6; ++i) {
    const Vector2 at{origin.x + step * static_cast<float>(i % 3), origin.y - step * static_cast<float>(i / 3)};
    engine::Button* button = Btn(parent, std::string("BtnSlot") + kSlotNames[i], at, {step - 10, step - 10});
    buttons[i] = button;
    frames[i] = Frame(button->gameObject(), "GearSlotFrame", {}, {step - 20, step - 20});
  }
}

// Template roots are not made through Node, so each root builder adds its own RectTransform first.
// StatRow later relies on finding it to position the instance.
void BuildStatRow(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({800, 50});
  auto* row = root.AddComponent<ItemStatInformTemplate>();
  row->txtStatName = Txt(root, "TxtStatName", {-280, 0});
  row->txtOldValue = Txt(root, "TxtOldValue", {0, 0}, {160, 50});
  row->txtNewValue = Txt(root, "TxtNewValue", {250, 0}, {160, 50});
}

// Stamps out a copy of the registered row under the parent. The name is replaced so that several
// rows under one container can be told apart, and the position is set afterwards because the
// template carries none.
ItemStatInformTemplate* StatRow(GameObject& parent, const std::string& name, Vector2 at) {
  GameObject* go = engine::Instantiate(engine::Templates::Get("ItemStatInformTemplate"), &parent.transform());
  go->SetName(name);
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
  return go->GetComponent<ItemStatInformTemplate>();
}

void BuildEquipmentOption(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, 160});
  root.AddComponent<engine::Image>()->SetRaycastTarget(false);
  auto* card = root.AddComponent<EquipmentOption>();
  // The catalogue is moved into the card to avoid copying it. If the content cannot be read, the
  // card is still built and keeps its default database.
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) card->characterDatabase = std::move(*catalogue);
  card->gearFrameData = GearFrameData::ReadFromContent();
  card->itemMainStatIcon = ItemMainStatIcon::ReadFromContent();
  card->imgEquipmentFrame = Img(root, "ImgEquipmentFrame", {140, 140}, {-370, 0});
  card->imgEquipmentIcon = Img(root, "ImgEquipmentIcon", {120, 120}, {-370, 0});
  card->txtEquipmentName = Txt(root, "TxtEquipmentName", {-140, 35}, {300, 50});
  card->imgMainStatIcon = Img(root, "ImgMainStatIcon", {40, 40}, {-260, -30});
  card->txtMainStatName = Txt(root, "TxtMainStatName", {-160, -30}, {140, 50});
  card->txtMainStatValue = Txt(root, "TxtMainStatValue", {-20, -30}, {140, 50});
  card->imgCharacterFrame = Img(root, "ImgCharacterFrame", {90, 90}, {160, 0});
  card->imgCharacterIcon = Img(root, "ImgCharacterIcon", {80, 80}, {160, 0});
  // Equip and swap occupy the same rectangle and both leave this builder active, so choosing which
  // one shows is not done here.
  card->btnEquip = Btn(root, "BtnEquip", {340, 0}, {180, 90}, "Equip");
  card->btnSwap = Btn(root, "BtnSwap", {340, 0}, {180, 90}, "Swap");
}

// Fills the upgrade half of the popup and publishes it through panel.upgradeItemGroup.
// BuildGearUpgradePanel reads that pointer afterwards to reach the swap button created here.
void BuildUpgradeGroup(GameObject& group, GearUpgradePanel& panel) {
  auto* upgrade = group.AddComponent<ItemUpgradeGroup>();
  SlotRow(group, upgrade->slotButtons, upgrade->slotFrames, {-300, 560}, 150);
  upgrade->gearSlotFrame = Frame(group, "GearSlotFrame", {-300, 220}, {180, 180});
  upgrade->txtChosenItemName = Txt(group, "TxtChosenItemName", {100, 270}, {500, 60});
  upgrade->txtOldLevel = Txt(group, "TxtOldLevel", {0, 190}, {160, 50});
  upgrade->txtNewLevel = Txt(group, "TxtNewLevel", {250, 190}, {160, 50});
  GameObject& stats = Node(group, "StatContainer", {800, 300}, {0, -20});
  upgrade->statContainer = &stats.transform();
  upgrade->mainStatInform = StatRow(stats, "MainStatInform", {0, 120});
  // The order of this list is the top-to-bottom order on screen: y is 50, -5, -60 and -115, below
  // the main stat at 120.
  for (int i = 0; i < kSubStatRows; ++i)
    upgrade->listSubStatInform.emplace_back(StatRow(stats, "SubStatInform" + std::to_string(i), {0, 50.0f - 55.0f * i}));
  upgrade->txtCoinAmount = Txt(group, "TxtCoinAmount", {-200, -260});
  upgrade->txtHammerAmount = Txt(group, "TxtHammerAmount", {200, -260});
  upgrade->btnUpgrade = Btn(group, "BtnUpgrade", {0, -380}, {260, 100}, "Upgrade");
  upgrade->btnDisintegrate = Btn(group, "BtnDisintegrate", {-320, -380}, {200, 100}, "Dismantle");
  upgrade->btnOpenSwapPanel = Btn(group, "BtnOpenSwapPanel", {320, -380}, {200, 100}, "Swap");
  panel.upgradeItemGroup = upgrade;
}

// Fills the swap half of the popup: the chosen item at the top, then a vertical scroll list that
// starts empty, plus one hidden card to serve as the pattern for its entries.
void BuildSwapGroup(GameObject& group, GearUpgradePanel& panel) {
  auto* swap = group.AddComponent<SwapItemGroup>();
  swap->itemMainStatIcon = ItemMainStatIcon::ReadFromContent();
  swap->gearSlotFrame = Frame(group, "GearSlotFrame", {-330, 500}, {160, 160});
  swap->txtChosenItemName = Txt(group, "TxtChosenItemName", {50, 540}, {500, 60});
  swap->imgChosenItemMainStatIcon = Img(group, "ImgChosenItemMainStatIcon", {40, 40}, {-150, 470});
  swap->txtChosenItemMainStatName = Txt(group, "TxtChosenItemMainStatName", {-40, 470}, {160, 50});
  swap->txtChosenItemMainStatValue = Txt(group, "TxtChosenItemMainStatValue", {130, 470}, {160, 50});
  GameObject& list = Node(group, "OptionScrollRect", {920, 820}, {0, -20});
  auto* scroll = list.AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  GameObject& content = Node(list, "OptionContainer", {920, 820});
  auto* layout = content.AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  // The scroll view moves this rect, so the layout group and the cards belong on the content
  // object and not on the scroll object itself. Node must have given the content its RectTransform
  // by now.
  scroll->SetContent(content.GetComponent<engine::RectTransform>());
  swap->optionScrollRect = scroll;
  swap->optionContainer = &content.transform();
  // The pattern card hangs under the group and not under OptionContainer, so the layout does not
  // count it as an entry. It is inactive so that it does not show; a copy made from it may need
  // activating.
  GameObject* card = engine::Instantiate(engine::Templates::Get("EquipmentOption"), &group.transform());
  card->SetName("EquipmentOptionTemplate");
  card->SetActive(false);
  swap->equipmentOptionTemplate = card->GetComponent<EquipmentOption>();
  panel.swapItemGroup = swap;
}

void BuildGearUpgradePanel(GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the root over its whole parent, so
  // the background image covers the screen area behind the fixed-size popup body.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<GearUpgradePanel>();
  panel->tapToHide = true;
  GameObject& body = Node(root, "Popup", {1000, 1400});
  body.AddComponent<engine::Image>();
  panel->popup = &body.transform();
  GameObject& upgrade = Node(body, "UpgradeItemGroup", {1000, 1300});
  BuildUpgradeGroup(upgrade, *panel);
  GameObject& swap = Node(body, "SwapItemGroup", {1000, 1300});
  BuildSwapGroup(swap, *panel);
  // The popup starts on the upgrade group. Both groups overlap in the same 1000 x 1300 area, so
  // leaving this one active would draw it over the other.
  swap.SetActive(false);
  // Must follow BuildUpgradeGroup, which sets upgradeItemGroup. The panel and the group then refer
  // to the same button object.
  panel->btnOpenSwapGroup = panel->upgradeItemGroup->btnOpenSwapPanel;
}

// The character icon and the universal fragment picture share one place and size, and both are
// left active here. The star and its level are created after them so that they draw on top.
void BuildCharMaterialFrame(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({140, 160});
  auto* tile = root.AddComponent<CharMaterialFrame>();
  root.AddComponent<engine::Image>();
  tile->button = root.AddComponent<engine::Button>();
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) tile->characterData = std::move(*catalogue);
  tile->charFrameData = CharFrameData::ReadFromContent();
  tile->imgCharFrame = Img(root, "ImgCharFrame", {140, 140});
  tile->imgCharIcon = Img(root, "ImgCharIcon", {120, 120});
  tile->imgUniversalFragment = Img(root, "ImgUniversalFragment", {120, 120});
  tile->imgStar = Img(root, "ImgStar", {36, 36}, {-30, -60});
  tile->txtStarLevel = Txt(root, "TxtStarLevel", {20, -60}, {60, 36});
}

// Makes the hidden pattern tile for a popup. It is parented to the popup body, outside the TileRow
// containers, so that it takes no slot in their horizontal layout.
CharMaterialFrame* TileTemplate(GameObject& parent) {
  GameObject* go = engine::Instantiate(engine::Templates::Get("CharMaterialFrame"), &parent.transform());
  go->SetName("CharMaterialPrefab");
  go->SetActive(false);
  return go->GetComponent<CharMaterialFrame>();
}

// Returns the row object so the caller can keep its transform as the container; the layout group
// places whatever tiles are added, so they need no positions of their own.
GameObject& TileRow(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
  GameObject& row = Node(parent, name, size, at);
  auto* layout = row.AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  return row;
}

// Loads three content sets into the panel, then builds the body. The target picture is placed by
// hand, while the material row starts empty beside its hidden pattern tile.
void BuildStarDownPanel(GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<StarDownPanel>();
  panel->tapToHide = true;
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) panel->characterData = std::move(*catalogue);
  panel->charFrameData = CharFrameData::ReadFromContent();
  panel->starDownData = StarDownData::ReadFromContent();
  GameObject& body = Node(root, "Popup", {900, 900});
  body.AddComponent<engine::Image>();
  panel->popup = &body.transform();
  Txt(body, "TxtTitle", {0, 380}, {600, 60})->SetText("Star down");
  panel->imgTargetCharFrame = Img(body, "ImgTargetCharFrame", {200, 200}, {0, 200});
  panel->imgTargetChar = Img(body, "ImgTargetChar", {180, 180}, {0, 200});
  panel->imgStar = Img(body, "ImgStar", {50, 50}, {-30, 60});
  panel->txtCurrentStarLv = Txt(body, "TxtCurrentStarLv", {40, 60}, {80, 50});
  panel->matPrefabsContainer = &TileRow(body, "MatPrefabsContainer", {860, 170}, {0, -120}).transform();
  panel->materialPrefab = TileTemplate(body);
  panel->btnStarDown = Btn(body, "BtnStarDown", {0, -350}, {300, 100}, "Star down");
}

// Two empty rows share one pattern tile: chosen materials at y = 300 and the available ones at y =
// 0. Tiles carry their own character data, so this panel is given the star-up data alone.
void BuildStarUpPanel(GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<StarUpPanel>();
  panel->tapToHide = true;
  panel->starUpData = StarUpData::ReadFromContent();
  GameObject& body = Node(root, "Popup", {1000, 1200});
  body.AddComponent<engine::Image>();
  panel->popup = &body.transform();
  Txt(body, "TxtTitle", {0, 520}, {600, 60})->SetText("Materials");
  panel->txtMaterialAmount = Txt(body, "TxtMaterialAmount", {0, 450});
  panel->chosenMaterialContainer = &TileRow(body, "ChosenMaterialContainer", {960, 170}, {0, 300}).transform();
  panel->materialContainer = &TileRow(body, "MaterialContainer", {960, 170}, {0, 0}).transform();
  panel->charMaterialPrefab = TileTemplate(body);
  panel->btnQuickSelect = Btn(body, "BtnQuickSelect", {-200, -480}, {300, 100}, "Quick select");
  panel->btnConfirm = Btn(body, "BtnConfirm", {200, -480}, {300, 100}, "Confirm");
}

}  // namespace

void BuildStarUpTab(GameObject& group, HeroDetailPanel& panel) {
  auto* tab = group.AddComponent<HeroDetailTabStarUp>();
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) tab->database = std::move(*catalogue);
  tab->starUpData = StarUpData::ReadFromContent();
  // Copied once at this point, so a row template assigned to the panel later would not reach the
  // tab.
  tab->upgradeDetailRow = panel.upgradeDetailRow;
  tab->imgStarUp_charIcon = Img(group, "ImgStarUp_charIcon", {160, 160}, {0, 320});
  tab->imgStarLevel = Img(group, "ImgStarLevel", {50, 50}, {120, 320});
  // Lies exactly over ImgStarLevel. Both are active after the build, so the tab has to pick which
  // is visible.
  tab->imgStarLevelGray = Img(group, "ImgStarLevelGray", {50, 50}, {120, 320});
  GameObject& rows = Node(group, "DetailContainer", {800, 420}, {0, 20});
  rows.AddComponent<engine::VerticalLayoutGroup>();
  tab->DetailContainer = &rows.transform();
  GameObject& copy = Node(group, "CopyIngredient", {400, 80}, {-220, -260});
  tab->copyIngredient = &copy;
  tab->txtIngredientCount = Txt(copy, "TxtIngredientCount");
  GameObject& random = Node(group, "RandomIngredient", {400, 80}, {220, -260});
  tab->randomIngredient = &random;
  tab->txtRarityIngredientCount = Txt(random, "TxtRarityIngredientCount", {-40, 0});
  tab->btnAddRarityIngredient = Btn(random, "BtnAddRarityIngredient", {140, 0}, {80, 80}, "+");
  // Built without a caption so that the text can be created separately and kept in txtBtnStarUp,
  // which lets the tab change the label later.
  tab->btnStarUp = Btn(group, "BtnStarUp", {0, -360}, {300, 100});
  tab->txtBtnStarUp = Txt(tab->btnStarUp->gameObject(), "Caption", {}, {300, 100});
  tab->txtBtnStarUp->SetText("Star up");
  GameObject& burst = Node(group, "ParticleStarUp", {10, 10});
  burst.AddComponent<engine::ParticleSystem>();
  // Inactive from the start so the effect does not show when the tab opens. The sub effect is a
  // child of this object, so it stays hidden and is revealed together with it.
  burst.SetActive(false);
  tab->particleStarUp = &burst;
  GameObject& sub = Node(burst, "ParticleStarUp_Sub", {10, 10});
  sub.AddComponent<engine::ParticleSystem>();
  tab->particleStarUp_Sub = &sub;
  // A marker at the hero icon's position, {0, 320}. It is a sibling of the burst and not its
  // child, so it stays put when the burst is moved.
  tab->particleStarUp_OriPos = &Node(group, "ParticleStarUp_OriPos", {10, 10}, {0, 320}).transform();
  panel.heroDetailTabStarUp = tab;
}

void BuildGearTab(GameObject& group, HeroDetailPanel& panel) {
  auto* tab = group.AddComponent<HeroDetailTabGear>();
  // Placed beside the equip group and not inside it, so the message can show while the group is
  // hidden. Both are active after the build.
  tab->txtUndeployed = Txt(group, "TxtUndeployed", {0, 100}, {800, 60});
  tab->txtUndeployed->SetText("Deploy this hero to equip gear");
  GameObject& equip = Node(group, "Gear_EquipGroup", {1000, 800});
  tab->gear_equipGroup = &equip;
  SlotRow(equip, tab->slotButtons, tab->slotFrames, {-300, 250}, 200);
  tab->btnQuickEquip = Btn(equip, "BtnQuickEquip", {-200, -250}, {300, 100}, "Quick equip");
  tab->btnUpgradeAll = Btn(equip, "BtnUpgradeAll", {200, -250}, {300, 100}, "Upgrade all");
  panel.heroDetailTabGear = tab;
}

// Keys used by other templates come before their users: the stat row and option card precede the
// gear popup, and the material tile precedes both star popups. Keep that order when adding a
// template that instantiates another.
void RegisterGearTemplates() {
  engine::Templates::Register("ItemStatInformTemplate", BuildStatRow);
  engine::Templates::Register("EquipmentOption", BuildEquipmentOption);
  engine::Templates::Register(GearUpgradePanel::kTemplateKey, BuildGearUpgradePanel);
  engine::Templates::Register("CharMaterialFrame", BuildCharMaterialFrame);
  engine::Templates::Register(StarDownPanel::kTemplateKey, BuildStarDownPanel);
  engine::Templates::Register(StarUpPanel::kTemplateKey, BuildStarUpPanel);
}

}  // namespace OrvaneTeam
