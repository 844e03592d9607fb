/*
 * Builds the object trees of the talent tree screen, its rank bar and reward item, the travel
 * screen with its idle panel and spawner, and the travel models. Each builder fills a root object
 * and stores pointers to the children in the fields of the component that uses them. The talent
 * screen also ties its panel, upgrade buttons and level-up popup to one another. Registration
 * hands the builders to engine::Templates, and a scene's HUD is then given the two full screens by
 * key.
 */
#include "templates/TalentTemplates.h"
#include "templates/TemplateParts.h"

#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/SceneNames.h"
#include "foundation/Talent/TalentRankTable.h"
#include "home/Idle/AFKPanel.h"
#include "home/Idle/IdleCharController.h"
#include "home/Idle/IdleCharSpawner.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "home/Idle/IdleSystem.h"
#include "home/Talent/ProgressBarUI.h"
#include "home/Talent/RewardTalentTree.h"
#include "home/Talent/TalentLevelUpPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/TalentUpUI.h"
#include "home/Talent/ThreeBtnUpTalent.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Shared by the registration and by BuildRewardStrip's lookup, so the two cannot drift apart.
constexpr const char* kRewardItemKey = "TalentRewardItem";
// The screens offered to a HUD. A further screen needs an entry here as well as a registration.
constexpr const char* kPanelTemplates[] = {TalentTreePanel::kTemplateKey, IdleFeaturePanel::kTemplateKey};
// One travel model is registered for each hero listed, so a hero left out has no "IdleChar"
// template.
constexpr CharacterName kHeroes[] = {CharacterName::FennecFox, CharacterName::Shiba,    CharacterName::Rabbit,
                                     CharacterName::Sloth,     CharacterName::Cat,      CharacterName::Hamster,
                                     CharacterName::RedPanda,  CharacterName::Penguin,  CharacterName::Panda,
                                     CharacterName::Tiger,     CharacterName::Pig,      CharacterName::Monkey,
                                     CharacterName::Goat,      CharacterName::Hedgehog, CharacterName::Cheetah};
// Where the travel models run, left to right.
constexpr engine::Vector3 kTravelPlaces[] = {{-240, -300, 0}, {-80, -300, 0}, {80, -300, 0}, {240, -300, 0}};

using TemplateParts::Node;

engine::Text* Label(GameObject& parent, const char* name, Vector2 at) {
  return TemplateParts::Label(parent, name, {300, 60}, at);
}

using TemplateParts::Picture;

// Makes a picture that starts hidden, for ticks and state marks that are switched on later.
// Callers keep the object's address, since it is the whole object that gets shown or hidden.
GameObject& Marker(GameObject& parent, const char* name, Vector2 at) {
  GameObject& go = Node(parent, name, {60, 60}, at);
  go.AddComponent<engine::Image>();
  go.SetActive(false);
  return go;
}

engine::Button* Tap(GameObject& parent, const char* name, Vector2 at, Vector2 size = {220, 90}) {
  return TemplateParts::PlainButton(parent, name, size, at);
}

template <class P>
P* Screen(GameObject& root) {
  return TemplateParts::FullScreen<P>(root, false);
}

void BuildProgressBar(GameObject& root) {
  // The bar, its fill strip and the panel's offsetY all take their height from kBarHeight. A
  // literal number in one of them would put the others out of line.
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({900, TalentTreePanel::kBarHeight});
  auto* bar = root.AddComponent<ProgressBarUI>();
  bar->PointFinishRank = Label(root, "PointFinishRank", {-300, 160});
  bar->PointMidRank = Label(root, "PointMidRank", {-300, 0});
  bar->tickMidRank = &Marker(root, "tickMidRank", {-200, 0});
  bar->pointApprentice = &Marker(root, "pointApprentice", {-380, -160});
  bar->iconReward = Picture(root, "iconReward", {100, 100}, {250, 0});
  bar->txtReward = Label(root, "txtReward", {250, -70});
  bar->tickReward = &Marker(root, "tickReward", {300, 40});
  bar->iconGift = Picture(root, "iconGift", {100, 100}, {380, 0});
  bar->spriteGiftlocked = engine::Sprite{"icon_gift_opened"};
  bar->titleRank = &Marker(root, "titleRank", {0, 180});
  bar->bgUp = Picture(root, "bgUp", {160, 160}, {0, 120});
  // A child of bgUp, so the icon moves and disappears together with its background.
  bar->UpIcon = Picture(bar->bgUp->gameObject(), "UpIcon", {120, 120}, {});
  bar->upIconAnimator = bar->UpIcon->gameObject().AddComponent<engine::Animator>();
  // Added but switched off, so the icon stays still until something enables the animator.
  bar->upIconAnimator->SetEnabled(false);
  bar->tickUp = &Marker(root, "tickUp", {60, 160});
  bar->nameRank = Label(root, "nameRank", {0, 20});
  engine::Image* fill = Picture(root, "fillProgress", {40, TalentTreePanel::kBarHeight}, {-120, 0});
  fill->SetType(engine::Image::Type::Filled);
  // The strip always has the bar's full height; only the fill amount tells how much is drawn, and
  // a new bar starts empty.
  fill->SetFillAmount(0);
  bar->fillProgress = fill;
  // Position matters: the final rank's background is entry 0 and the ordinary one entry 1.
  bar->bgUps = {engine::Sprite{"bg_rank_final"}, engine::Sprite{"bg_rank"}};
}

// Builds one upgrade tile and gives back two things: the TalentUpUI as the result and its button
// through the reference parameter. Both refer to components on the same object, so the caller's
// two fields always belong to the same tile.
TalentUpUI* TalentButton(GameObject& parent, const char* name, Vector2 at, engine::Ref<engine::Button>& button) {
  GameObject& go = Node(parent, name, {300, 360}, at);
  auto* ui = go.AddComponent<TalentUpUI>();
  ui->bgBtn = go.AddComponent<engine::Image>();
  ui->imageBg = {engine::Sprite{"bg_talent_button"}, engine::Sprite{"bg_talent_button_max"}};
  ui->levelTxt = Label(go, "levelTxt", {0, 120});
  ui->buffAddtxt = Label(go, "buffAddtxt", {0, 40});
  // currentObj and MaxObj occupy the same spot and are meant as alternatives: the first starts
  // visible, the second hidden. The cost text is a child of currentObj, so it vanishes along with
  // it.
  ui->currentObj = &Node(go, "currentObj", {280, 100}, {0, -120});
  ui->costTxt = Label(*ui->currentObj, "costTxt", {});
  ui->MaxObj = &Marker(go, "MaxObj", {0, -120});
  ui->upBtn = go.AddComponent<engine::Button>();
  button = ui->upBtn;
  return ui;
}

// The popup is a hidden part of the talent screen and not a template of its own. It is linked both
// ways: it gets the tree panel, and the upgrade buttons get the popup, so both must exist before
// this call.
void BuildLevelUpPopup(GameObject& root, TalentTreePanel& tree, ThreeBtnUpTalent& buttons) {
  GameObject& go = Node(root, "TalentLevelUpPanel", {900, 1200});
  go.AddComponent<engine::Image>();
  auto* popup = go.AddComponent<TalentLevelUpPanel>();
  popup->tapToHide = false;
  popup->fade = false;
  popup->talentTreePanel = &tree;
  popup->LightObj = &Picture(go, "LightObj", {800, 800}, {0, 300})->transform();
  popup->levelTitleOld = Label(go, "levelTitleOld", {-250, 450});
  popup->levelTitleNew = Label(go, "levelTitleNew", {250, 450});
  popup->iconRankOld = Picture(go, "iconRankOld", {160, 160}, {-250, 300});
  popup->iconRankNew = Picture(go, "iconRankNew", {160, 160}, {250, 300});
  const std::pair<const char*, float> rows[] = {{"maxHP", 100}, {"atk", 0}, {"def", -100}};
  // Holds the addresses of the popup's own fields so the loop can fill them. Line r here must
  // match entry r of rows, and the columns are old value, new value and increase.
  engine::Ref<engine::Text>* fields[3][3] = {{&popup->maxHPOld, &popup->maxHPNew, &popup->maxHPIncreaseValue},
                                             {&popup->atkOld, &popup->atkNew, &popup->atkIncreaseValue},
                                             {&popup->defOld, &popup->defNew, &popup->defIncreaseValue}};
  for (int r = 0; r < 3; ++r) {
    // For r = 0 the loop makes "maxHPOld" at x -250, "maxHPNew" at 50 and "maxHPIncreaseValue" at
    // 300, all at y 100. Each joined name is a temporary that lives until its statement ends,
    // which is long enough for Label.
    const std::string stem = rows[r].first;
    *fields[r][0] = Label(go, (stem + "Old").c_str(), {-250, rows[r].second});
    *fields[r][1] = Label(go, (stem + "New").c_str(), {50, rows[r].second});
    *fields[r][2] = Label(go, (stem + "IncreaseValue").c_str(), {300, rows[r].second});
  }
  popup->ConfirmBtn = Tap(go, "ConfirmBtn", {0, -450});
  go.SetActive(false);
  buttons.TalentTreeUpUI = popup;
}

void BuildRewardStrip(GameObject& root) {
  GameObject& go = Node(root, "RewardTalentTree", {900, 300}, {0, -200});
  auto* strip = go.AddComponent<RewardTalentTree>();
  GameObject& container = Node(go, "rewardContainer", {0, 140});
  strip->rewardContainer = container.GetComponent<engine::RectTransform>();
  auto* layout = container.AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(10);
  strip->horizontalLayoutGroup = layout;
  // Looked up while the strip is being built, so the reward item has to be registered by then. The
  // field holds the prototype, which is to be copied and not shown itself.
  strip->rewardPrefab = engine::Templates::Get(kRewardItemKey);
  strip->claimBtn = Tap(go, "claimBtn", {0, -120});
  go.SetActive(false);
}

void BuildTalentTree(GameObject& root) {
  auto* panel = Screen<TalentTreePanel>(root);
  // Read once here and passed on to the upgrade buttons below, so the bars and the buttons start
  // from the same ranks.
  panel->talentTreeDataList = TalentRankTable::ReadFromContent();
  panel->offsetY = TalentTreePanel::kBarHeight / 2;
  GameObject& body = Node(root, "Body", {1000, 1800});
  panel->coinTxt = Label(body, "coinTxt", {300, 850});

  GameObject& scroll = Node(body, "scrollRect", {1000, 1000}, {0, 250});
  auto* scrollRect = scroll.AddComponent<engine::ScrollRect>();
  scrollRect->SetHorizontal(false);
  // The scroll object serves as its own viewport, so there is no separate child for it as in the
  // shop.
  scrollRect->SetViewport(scroll.GetComponent<engine::RectTransform>());
  GameObject& content = Node(scroll, "progressContainer", {1000, 0});
  auto* contentRect = content.GetComponent<engine::RectTransform>();
  // Anchors and pivot lie on the top edge, so when the content, built with height 0, is made
  // taller, it grows downwards and its top stays in place.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  scrollRect->SetContent(contentRect);
  panel->scrollRect = scrollRect;
  panel->progressContainer = contentRect;

  GameObject& buttonsGo = Node(body, "ThreeBtnUpTalent", {1000, 400}, {0, -550});
  auto* buttons = buttonsGo.AddComponent<ThreeBtnUpTalent>();
  buttons->listData = panel->talentTreeDataList;
  buttons->talentTreePanel = panel;
  // Each call fills two fields, the tile and its button. The tiles are 300 wide and 330 apart,
  // which leaves gaps of 30.
  buttons->hpUI = TalentButton(buttonsGo, "upHpBtn", {-330, 0}, buttons->upHpBtn);
  buttons->atkUI = TalentButton(buttonsGo, "upAtkBtn", {0, 0}, buttons->upAtkBtn);
  buttons->defUI = TalentButton(buttonsGo, "upDefBtn", {330, 0}, buttons->upDefBtn);
  panel->threeBtnUpTalent = buttons;
  BuildRewardStrip(body);
  // Comes last because it needs both the panel and the buttons. It hangs from the root and not
  // from Body, so it does not depend on Body's layout or visibility.
  BuildLevelUpPopup(root, *panel, *buttons);
}

// The reward popup's own tile, so the preview's copies look like the popup's.
ShopRewardInfoUI* RewardTile(GameObject& parent) {
  GameObject* go = engine::Instantiate(engine::Templates::Get(ShopRewardInfoUI::kTemplateKey), &parent.transform());
  // A null copy is passed on as null, so the idle panel's sample field may be empty.
  return go != nullptr ? go->GetComponent<ShopRewardInfoUI>() : nullptr;
}

// No field points to these two children, so whoever copies the item can tell them apart just by
// name or order. Keep both when changing it.
void BuildRewardItem(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  Picture(root, "Icon", {80, 80}, {});
  Label(root, "Amount", {0, -50});
}

void BuildAfk(GameObject& root, IdleFeaturePanel& screen) {
  GameObject& go = Node(root, "afkPanel", {900, 1300});
  go.AddComponent<engine::Image>();
  // Switched off before AFKPanel is added, so its fields are filled while the object is inactive;
  // it is left hidden.
  go.SetActive(false);
  auto* afk = go.AddComponent<AFKPanel>();
  afk->txtTime = Label(go, "txtTime", {0, 500});
  afk->txtCoinRate = Label(go, "txtCoinRate", {-200, 380});
  afk->txtGemRate = Label(go, "txtGemRate", {200, 380});
  afk->txtTotalCoin = Label(go, "txtTotalCoin", {-200, 280});
  afk->txtTotalGem = Label(go, "txtTotalGem", {200, 280});
  GameObject& tiles = Node(go, "Rewards", {800, 300}, {0, 0});
  tiles.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
  afk->_rewardInfoUISample = RewardTile(tiles);
  afk->buttonClaim = Tap(go, "buttonClaim", {0, -450});
  screen.afkPanel = afk;
}

void BuildSpawner(GameObject& root) {
  GameObject& go = Node(root, "IdleCharSpawner", {1000, 600}, {0, 300});
  // The object is inactive while the spawner is added and filled, and is switched on at the end.
  // It therefore becomes active with its table and places already set; filling them after
  // activation would lose that.
  go.SetActive(false);
  auto* spawner = go.AddComponent<IdleCharSpawner>();
  // If the table cannot be read, idleData keeps its default value and the build goes on.
  if (auto table = IdleCharData::ReadFromContent()) spawner->idleData = std::move(*table);
  int i = 0;
  // Makes Place0 to Place3 at x -240, -80, 80 and 240, relative to the spawner. They are appended
  // left to right, so an index in placeInMap is also a position in the row.
  for (const engine::Vector3& place : kTravelPlaces) {
    GameObject* marker = GameObject::Create("Place" + std::to_string(i++), &go.transform());
    marker->transform().SetLocalPosition(place);
    spawner->placeInMap.emplace_back(&marker->transform());
  }
  go.SetActive(true);
}

void BuildIdleFeature(GameObject& root) {
  auto* screen = Screen<IdleFeaturePanel>(root);
  GameObject& body = Node(root, "Body", {1000, 1800});
  BuildSpawner(body);
  screen->txtTotalSweep = Label(body, "txtTotalSweep", {0, -400});
  screen->txtEnergyCost = Label(body, "txtEnergyCost", {0, -480});
  screen->btnMinus = Tap(body, "btnMinus", {-300, -400}, {100, 100});
  screen->btnPlus = Tap(body, "btnPlus", {300, -400}, {100, 100});
  screen->btnStartTravel = Tap(body, "btnStartTravel", {0, -600});
  screen->btnIdle = Tap(body, "btnIdle", {0, -760});
  engine::Ref<IdleFeaturePanel> ref(screen);
  // The close button has no field on the screen, so its listener is attached here. It holds a Ref
  // and checks it on each tap, doing nothing when the screen cannot be reached.
  Tap(body, "btnClose", {420, 820}, {100, 100})->onClick().AddListener([ref] {
    if (IdleFeaturePanel* p = ref.get()) p->OnClose();
  });
  BuildAfk(root, *screen);
}

// The same model is built for every hero; nothing in it depends on which one, and just the
// template key differs.
void BuildTravelModel(GameObject& root) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Load("IdleCharAnimator"));
  GameObject* dust = GameObject::Create("moveParticles", &root.transform());
  auto* particles = dust->AddComponent<engine::ParticleSystem>();
  auto* controller = root.AddComponent<IdleCharController>();
  controller->animator = animator;
  controller->moveParticles = particles;
}


// The home scene's builder knows nothing of these screens yet: once "Home" is built, its HUD gets them and the
// scene gets its one IdleSystem.

}  // namespace

void RegisterTalentTemplates() {
  // The reward item and the rank bar come before the tree screen, whose builder looks the reward
  // item up by key.
  engine::Templates::Register(kRewardItemKey, BuildRewardItem);
  engine::Templates::Register(TalentTreePanel::kBarTemplateKey, BuildProgressBar);
  engine::Templates::Register(TalentTreePanel::kTemplateKey, BuildTalentTree);
  engine::Templates::Register(IdleFeaturePanel::kTemplateKey, BuildIdleFeature);
  // The key is joined from a fixed prefix and the enum's name, so FennecFox becomes
  // "IdleCharFennecFox". Renaming an enumerator changes its key.
  for (CharacterName hero : kHeroes)
    engine::Templates::Register("IdleChar" + std::string(engine::EnumToString(hero)), BuildTravelModel);
}

void AddTalentPanelSources(HUDSystem& hud) {
  for (const char* key : kPanelTemplates) {
    GameObject* prototype = engine::Templates::Get(key);
    Panel* panel = prototype != nullptr ? prototype->GetComponent<Panel>() : nullptr;
    bool held = false;
    // Compares the prototype's Panel by address, not by key, and stays true once a match is found.
    // A second call for the same HUD thus finds both screens and adds nothing.
    for (const auto& source : hud.listPanelSource) held = held || source.get() == panel;
    if (!held) hud.AddPanelSource(key);
  }
}

}  // namespace OrvaneTeam
