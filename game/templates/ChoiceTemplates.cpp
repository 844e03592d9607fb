/*
 * Assembles the popups, cards and event objects for the days on which the player picks something,
 * together with the pause menu. Small helpers make a sized child, a text or a button;
 * FullScreenPanel adds the stretched root and the popup body, and the panel builders hang their
 * controls under BodyOf. Builders wire the component fields by hand, so a field and the child it
 * points to have to be changed together. RegisterChoiceTemplates binds the builders to their keys,
 * while sprites, card pools and wheel buffs are read when a builder runs. The rest creatures
 * depend on two loops that use the same count and name pattern.
 */
#include "templates/ChoiceTemplates.h"

#include <memory>
#include <string>

#include "combat/Cards/CardAssets.h"
#include "combat/Cards/CardSkillBase.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/Events/CampfireEvent.h"
#include "journey/Events/CardSkillEvent.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/FortuneChestEvent.h"
#include "journey/Events/FortuneChestItem.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/Events/FortuneWheelEvent.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/Events/RestEvent.h"
#include "journey/Events/UnoccupiedHutEvent.h"
#include "journey/Events/UnoccupiedHutPanel.h"
#include "journey/Events/WildCaveEvent.h"
#include "journey/Pause/SkillSelectedPanel.h"
#include "journey/Pause/SkillSelectedUI.h"
#include "journey/SkillChoice/CatalogueSkillCard.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "journey/SkillChoice/SkillPrefabUI.h"
#include "journey/SkillChoice/StatBuffCard.h"
#include "ui_shell/ButtonBehaviour/ButtonInputEvent.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// The parent owns the new object through the hierarchy; the returned pointer is just for wiring.
// The position is relative to the parent's anchor, with (0, 0) as the default.
GameObject* Child(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return go;
}

// Raycasts are switched off so that a text lying on a button does not take the tap meant for the
// button.
engine::Text* TextChild(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {0, 0}) {
  auto* text = Child(parent, name, size, at)->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

// The button is always 300 by 100, which callers rely on when they place several side by side.
// With a null label no Text child is made, so the caller can add its own texts or icon.
engine::Button* ButtonChild(GameObject& parent, const std::string& name, Vector2 at, const char* label = nullptr) {
  GameObject* go = Child(parent, name, {300, 100}, at);
  go->AddComponent<engine::Image>();
  if (label != nullptr) TextChild(*go, "Text", {280, 80})->SetText(label);
  return go->AddComponent<engine::Button>();
}

// P must have the tapToHide and popup fields of a Panel. Anchors at opposite corners with a zero
// size delta make the root as large as its parent, whatever the screen size; popupSize applies to
// the inner body alone.
template <class P>
P* FullScreenPanel(GameObject& root, Vector2 popupSize, bool tapToHide = false) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<P>();
  panel->tapToHide = tapToHide;
  GameObject* body = Child(root, "Popup", popupSize);
  body->AddComponent<engine::Image>();
  panel->popup = &body->transform();
  return panel;
}

// Valid once popup is set, which FullScreenPanel does before it returns; the pointer is not
// checked here.
GameObject& BodyOf(Panel& panel) { return panel.popup->gameObject(); }

// For events that need nothing but their component and its type. E must have an eventTypes field,
// and the type passed should match the key used at registration.
template <class E>
void EventRoot(GameObject& root, EventTypes type) {
  root.AddComponent<E>()->eventTypes = type;
}

// The fortune wheel's stat buffs (the wheel takes its own card kind).
std::shared_ptr<StatBuffCard> Buff(const char* name, const char* description, RewardType stat, float percentage) {
  // The name doubles as the sprite key, spaces included: "Iron Skin" reads "Skill_Iron Skin". The
  // percentage is a fraction, so 0.05 stands for the 5% in the description, and the two must be
  // kept in step by hand.
  auto card = std::make_shared<StatBuffCard>();
  card->name = name;
  card->notifDes = description;
  card->iconCardSkill = engine::ContentStore::ReadSprite(std::string("Skill_") + name);
  card->stat = stat;
  card->percentage = percentage;
  return card;
}

// The list is built once, on the first call, and then kept. Wheels get shared pointers to the same
// three cards, so a change made to a card through one wheel would show up in the others.
const std::vector<std::shared_ptr<StatBuffCard>>& WheelBuffs() {
  static const std::vector<std::shared_ptr<StatBuffCard>> buffs = {
      Buff("Sharpen", "Attack +5% for every hero.", RewardType::Atk, 0.05f),
      Buff("Iron Skin", "Defence +5% for every hero.", RewardType::Def, 0.05f),
      Buff("Vigor", "Max HP +5% for every hero.", RewardType::MaxHP, 0.05f)};
  return buffs;
}

// The choice's pools from the run copies of the card catalogue: a group card goes to every class of its group,
// a card for one hero to that hero's pool. A card that is another's upgrade is dealt only once that one is
// taken, so it stays out of the pools.
void FillPools(ChooseSkillPanel& panel) {
  // Works in two passes: first collect every card that some other card upgrades to, then deal out
  // the rest. One pass would not do, since an upgrade may stand in the list before the card that
  // leads to it.
  const std::vector<std::shared_ptr<CardSkillBase>> cards = CardAssets::CopiesForRun();
  std::vector<const CardSkillBase*> upgrades;
  // Follows each chain to its end. For A to B to C, card A adds B and C, and card B adds C again;
  // the repeat does no harm, as the list is just searched. A chain has to end in null, or this
  // loop would not stop.
  for (const auto& card : cards)
    for (const CardSkillBase* up = card->skillUpgrade.get(); up != nullptr; up = up->skillUpgrade.get())
      upgrades.push_back(up);
  // Compares name and skill type instead of addresses, so a card is recognised even when the
  // upgrade pointer leads to a different object for the same card. Two cards that share a name but
  // differ in type stay apart.
  auto isUpgrade = [&](const CardSkillBase& card) {
    for (const CardSkillBase* up : upgrades)
      if (up->name == card.name && up->cardSkillType == card.cardSkillType) return true;
    return false;
  };
  for (const auto& card : cards) {
    if (isUpgrade(*card)) continue;
    // One view is made for the card and pushed into each pool that takes it, so a ranged card ends
    // up in three pools.
    const ChooseSkillPanel::Card view = CatalogueSkillCard::Of(card);
    switch (card->targetType) {
      case TargetType::AllHeroes: panel.forAll.push_back(view); break;
      case TargetType::RangedHeroes:
        // Rangers, wizards and healers are the ranged classes here, and fencers, knights and
        // paladins the melee ones. The actor table in the combat templates splits its heroes the
        // same way; a new class needs a place in both.
        for (auto* pool : {&panel.forRanger, &panel.forWizard, &panel.forHealer}) pool->push_back(view);
        break;
      case TargetType::MeeleeHeroes:
        for (auto* pool : {&panel.forFencer, &panel.forKnight, &panel.forPaladin}) pool->push_back(view);
        break;
      case TargetType::None:
        // A card without a target group belongs to one hero. If that hero has no pool, HeroPool
        // gives null and the card is left out without any message.
        if (ChooseSkillPanel::CardList* pool = panel.HeroPool(card->characterName))
          pool->push_back(view);
        break;
    }
  }
}

// Avatar and Desc sit under Group, so the group's CanvasGroup fades them together. WhiteBg is a
// sibling of Group and is not touched by that alpha.
void BuildSkillCardView(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({300, 450});
  root.AddComponent<engine::Image>();
  root.AddComponent<engine::Button>();
  GameObject* white = Child(root, "WhiteBg", {300, 450});
  white->AddComponent<engine::Image>();
  GameObject* group = Child(root, "Group", {300, 450});
  auto* groupAlpha = group->AddComponent<engine::CanvasGroup>();
  GameObject* avatar = Child(*group, "Avatar", {200, 200}, {0, 100});
  GameObject* desc = Child(*group, "Desc", {280, 180}, {0, -120});
  // The view's fields are set before its Awake, which captures the layout.
  auto* view = root.AddComponent<SkillPrefabUI>();
  view->whiteBg = white->GetComponent<engine::RectTransform>();
  view->groupCommon = groupAlpha;
  view->avatar = avatar->GetComponent<engine::RectTransform>();
  view->desc = desc->GetComponent<engine::RectTransform>();
  view->classIconBg = Child(*avatar, "ClassIconBg", {200, 200})->AddComponent<engine::Image>();
  view->iconSkill = Child(*avatar, "IconSkill", {160, 160})->AddComponent<engine::Image>();
  view->classIcon = Child(*avatar, "ClassIcon", {60, 60}, {80, 80})->AddComponent<engine::Image>();
  view->nameSkilltxt = TextChild(*desc, "NameSkill", {280, 50}, {0, 60});
  view->descripTxt = TextChild(*desc, "Description", {280, 120}, {0, -30});
}

// Adds the animator and gives it its controller in one step, returning the animator for callers
// that store it.
engine::Animator* Animated(GameObject& go, const char* controller) {
  auto* animator = go.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Load(controller));
  return animator;
}

// A rest stop's creature: the picture of its blessing, with the animator states the stop plays.
void BuildRestCreature(GameObject& root, int blessing) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::ContentStore::ReadSprite("RestCreature_" + std::to_string(blessing)));
  Animated(root, "RestCreature");
}

// The pools are filled as the last step of the build, from the run's card copies, so each panel
// built gets its own freshly sorted lists.
void BuildChooseSkillPanel(GameObject& root) {
  auto* panel = FullScreenPanel<ChooseSkillPanel>(root, {1000, 1200});
  GameObject& body = BodyOf(*panel);
  panel->SkillUIParent = &Child(body, "Cards", {960, 500})->transform();
  panel->DeckBtn = ButtonChild(body, "DeckBtn", {-250, -450}, "Deck");
  // Made without a label because the button carries two texts of its own, one 20 above the middle
  // and one 20 below. The title is fixed here, while the lower text is left for the panel to fill.
  panel->btnReroll = ButtonChild(body, "BtnReroll", {250, -450});
  panel->txtRerollTitle = TextChild(panel->btnReroll->gameObject(), "TxtRerollTitle", {280, 40}, {0, 20});
  panel->txtRerollTitle->SetText("Reroll");
  panel->txtReroll = TextChild(panel->btnReroll->gameObject(), "TxtReroll", {280, 40}, {0, -20});
  panel->skgBG = Animated(*Child(body, "Background", {1000, 1200}), "SkillChoiceBackground");
  panel->skgButton = Animated(*Child(body, "ButtonsGlow", {900, 160}, {0, -450}), "SkillChoiceButtons");
  FillPools(*panel);
}

void BuildSkillSelectedIcon(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
  auto* ui = root.AddComponent<SkillSelectedUI>();
  ui->iconSkillBg = root.AddComponent<engine::Image>();
  ui->iconSkill = Child(root, "IconSkill", {100, 100})->AddComponent<engine::Image>();
  // The listener holds a Ref and tests it before use instead of keeping the raw pointer, so a
  // click does nothing once the view is gone.
  engine::Ref<SkillSelectedUI> self(ui);
  root.AddComponent<engine::Button>()->onClick().AddListener([self] {
    if (self) self->ShowDescript();
  });
}

void BuildSkillSelectedPanel(GameObject& root) {
  auto* panel = FullScreenPanel<SkillSelectedPanel>(root, {1000, 1400});
  GameObject& body = BodyOf(*panel);
  panel->contain = &Child(body, "Contain", {900, 600}, {0, 300})->transform();
  GameObject* settings = Child(body, "SettingPath", {900, 400}, {0, -350});
  panel->SettingPath = settings;
  panel->Homebtn = ButtonChild(*settings, "Homebtn", {-300, 0}, "Home");
  panel->RemuseBtn = ButtonChild(*settings, "RemuseBtn", {0, 0}, "Resume");
  panel->MusicBtn = ButtonChild(*settings, "MusicBtn", {300, 0});
  // This is the button's own background image, the one ButtonChild adds, so swapping its sprite
  // changes the look of the whole button.
  panel->imgBtnSoundIcon = panel->MusicBtn->gameObject().GetComponent<engine::Image>();
  // The order matters: index 0 is the off picture and index 1 the on picture.
  panel->soundIcon = {engine::ContentStore::ReadSprite("Music_Off"), engine::ContentStore::ReadSprite("Music_On")};
  GameObject* popup = Child(body, "DescriptUI", {700, 500});
  popup->AddComponent<engine::Image>();
  auto* descript = popup->AddComponent<SkillSelectedDescriptUI>();
  descript->skillIcon = Child(*popup, "SkillIcon", {150, 150}, {0, 150})->AddComponent<engine::Image>();
  descript->skillNameTxt = TextChild(*popup, "SkillName", {600, 60}, {0, 30});
  descript->skillDescriptionTxt = TextChild(*popup, "SkillDescription", {600, 200}, {0, -120});
  // Same pattern as in the icon: the close handler checks its Ref before it calls the popup.
  engine::Ref<SkillSelectedDescriptUI> popupRef(descript);
  ButtonChild(*popup, "BtnClose", {0, -220}, "Close")->onClick().AddListener([popupRef] {
    if (popupRef) popupRef->ClosePopup();
  });
  // The description starts hidden and lies over the middle of the body.
  popup->SetActive(false);
  panel->descriptUI = descript;
}

// Builds one 400 by 160 choice with a label above and a description below the middle. Image and
// Button are added before ButtonInputEvent, and Reset runs before the two text fields are
// assigned.
ButtonInputEvent* OptionButton(GameObject& parent, const char* name, Vector2 at) {
  GameObject* go = Child(parent, name, {400, 160}, at);
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::Button>();
  auto* option = go->AddComponent<ButtonInputEvent>();
  option->Reset();
  option->txtLabel = TextChild(*go, "Label", {380, 70}, {0, 30});
  option->txtDescription = TextChild(*go, "Description", {380, 60}, {0, -40});
  return option;
}

void BuildEventInputPanel(GameObject& root) {
  auto* panel = FullScreenPanel<EventInputPanel>(root, {1000, 500});
  // Placed at -230 and 230, the 400 wide buttons end at -30 and 30, which leaves a gap of 60
  // between them and 70 to each side of the 1000 wide body.
  panel->OptionBtnOne = OptionButton(BodyOf(*panel), "OptionBtnOne", {-230, 0});
  panel->OptionBtnTwo = OptionButton(BodyOf(*panel), "OptionBtnTwo", {230, 0});
}

void BuildUnoccupiedHutPanel(GameObject& root) {
  auto* panel = FullScreenPanel<UnoccupiedHutPanel>(root, {1000, 600});
  panel->RestBtn = ButtonChild(BodyOf(*panel), "RestBtn", {-230, -150}, "Rest");
  panel->SeachBtn = ButtonChild(BodyOf(*panel), "SeachBtn", {230, -150}, "Search");
}

// No component here keeps pointers to Label, Icon and Amount, so whatever fills a slice has to
// find them through the hierarchy. Keep their names and order when changing the layout.
void BuildWheelSlice(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({150, 220});
  GameObject* content = Child(root, "Content", {106.2f, 172.8f});
  TextChild(*content, "Label", {100, 40}, {0, 60});
  Child(*content, "Icon", {60, 60})->AddComponent<engine::Image>();
  TextChild(*content, "Amount", {100, 40}, {0, -60});
}

void BuildFortuneWheelPanel(GameObject& root) {
  auto* panel = FullScreenPanel<FortuneWheelPanel>(root, {1000, 1200});
  GameObject& body = BodyOf(*panel);
  GameObject* background = Child(body, "Background", {900, 900});
  background->AddComponent<engine::Image>();
  panel->background = background;
  GameObject* wheelObject = Child(body, "FortuneWheel", {800, 800}, {0, 100});
  GameObject* circle = Child(*wheelObject, "WheelCircle", {800, 800});
  circle->AddComponent<engine::Image>();
  // The slices hang under the circle and so turn with it. The picker is a child of the body and
  // stays still, which is what lets it point at a slice.
  GameObject* slices = Child(*circle, "WheelPieces", {800, 800});
  GameObject* picker = Child(body, "Picker", {80, 80}, {0, 520});
  picker->AddComponent<engine::Image>();
  panel->picker = picker;
  auto* wheel = wheelObject->AddComponent<FortuneWheel>();
  wheel->wheelCircle = &circle->transform();
  wheel->wheelPiecesParent = &slices->transform();
  GameObject* prize = Child(body, "PrizeLayout", {600, 200}, {0, -350});
  prize->SetActive(false);
  wheel->prizeLayout = prize;
  wheel->rerollBtn = ButtonChild(body, "RerollBtn", {-200, -500}, "Reroll");
  wheel->confirmBtn = ButtonChild(body, "ConfirmBtn", {200, -500}, "Confirm");
  // Reroll and confirm start hidden because they share the row with the spin button: spin covers x
  // from -150 to 150 and reroll from -350 to -50, so they would overlap if all were shown.
  wheel->rerollBtn->gameObject().SetActive(false);
  wheel->confirmBtn->gameObject().SetActive(false);
  wheel->commonBuffs = WheelBuffs();
  panel->fortuneWheel = wheel;
  // Panel and wheel point to the same circle, so a rotation made by either is seen by both.
  panel->wheelCircle = &circle->transform();
  panel->spinBtn = ButtonChild(body, "SpinBtn", {0, -500}, "Spin");
}

void BuildFortuneChest(GameObject& root) {
  auto* chest = root.AddComponent<FortuneChestEvent>();
  chest->eventTypes = EventTypes::FortuneChest;
  // Closed and open chest are two objects of which one is shown at a time. The open one and the
  // canvas with the choices start hidden.
  GameObject* closed = GameObject::Create("ChestClose", &root.transform());
  GameObject* open = GameObject::Create("ChestOpen", &root.transform());
  open->SetActive(false);
  chest->chestClose = closed;
  chest->chestOpen = open;
  GameObject* canvas = Child(root, "Canvas", {900, 300});
  canvas->SetActive(false);
  chest->canvas = canvas;
  for (int i = 0; i < 3; ++i) {
    // The positions come out at -300, 0 and 300. With 300 wide buttons the row runs from -450 to
    // 450 and fills the 900 wide canvas exactly, so a fourth button would need a new layout. The
    // names count from 1, the list from 0.
    engine::Button* button = ButtonChild(*canvas, "FortuneBtn" + std::to_string(i + 1), {-300.0f + 300.0f * i, 0});
    auto* view = button->gameObject().AddComponent<FortuneChestItem>();
    view->icon = Child(button->gameObject(), "Icon", {80, 80}, {0, 30})->AddComponent<engine::Image>();
    view->icon->SetRaycastTarget(false);
    view->description = TextChild(button->gameObject(), "Description", {260, 40}, {0, -40});
    chest->fortuneBtns.emplace_back(button);
  }
}

void BuildRestEvent(GameObject& root) {
  auto* rest = root.AddComponent<RestEvent>();
  rest->eventTypes = EventTypes::RestEvent;
  rest->topPos = &GameObject::Create("TopPos", &root.transform())->transform();
  // These are template keys, RestCreature0 to RestCreature11. They must match the loop in
  // RegisterChoiceTemplates, so raise both counts together and supply a sprite for the added
  // number.
  for (int i = 0; i < 12; ++i) rest->animals.push_back("RestCreature" + std::to_string(i));
}

}  // namespace

// Registering stores the builders under their keys and does not build anything itself.
void RegisterChoiceTemplates() {
  engine::Templates::Register("SkillCardView", BuildSkillCardView);
  engine::Templates::Register("ChooseSkillPanel", BuildChooseSkillPanel);
  engine::Templates::Register("SkillSelectedIcon", BuildSkillSelectedIcon);
  engine::Templates::Register("SkillSelectedPanel", BuildSkillSelectedPanel);
  engine::Templates::Register("EventInputPanel", BuildEventInputPanel);
  engine::Templates::Register("UnoccupiedHutPanel", BuildUnoccupiedHutPanel);
  engine::Templates::Register("FortuneWheelSlice", BuildWheelSlice);
  engine::Templates::Register("FortuneWheelPanel", BuildFortuneWheelPanel);
  // The index is captured by value, since the loop variable is gone when the builder runs.
  // Template 7 then reads the sprite "RestCreature_7", with an underscore that the template key
  // does not have.
  for (int i = 0; i < 12; ++i)
    engine::Templates::Register("RestCreature" + std::to_string(i), [i](GameObject& root) { BuildRestCreature(root, i); });

  engine::Templates::Register("CardSkillEvent", [](GameObject& root) { EventRoot<CardSkillEvent>(root, EventTypes::CardSkillEvent); });
  engine::Templates::Register("FortuneChest", BuildFortuneChest);
  engine::Templates::Register("UnoccupiedHutEvent",
                              [](GameObject& root) { EventRoot<UnoccupiedHutEvent>(root, EventTypes::UnoccupiedHutEvent); });
  engine::Templates::Register("WildCaveEvent", [](GameObject& root) { EventRoot<WildCaveEvent>(root, EventTypes::WildCaveEvent); });
  engine::Templates::Register("RestEvent", BuildRestEvent);
  engine::Templates::Register("CampfireEvent", [](GameObject& root) { EventRoot<CampfireEvent>(root, EventTypes::CampfireEvent); });
  engine::Templates::Register("FortuneWheel", [](GameObject& root) { EventRoot<FortuneWheelEvent>(root, EventTypes::FortuneWheel); });
}

}  // namespace OrvaneTeam
