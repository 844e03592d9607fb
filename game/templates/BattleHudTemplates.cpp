/*
 * Builds the battle day's combat event and the pieces of the battle HUD in code. A builder takes a
 * root object, adds components and named children to it, and stores pointers to them in the fields
 * of the game component it sets up. RegisterBattleHudTemplates ties the builders to string keys,
 * and other code refers to a template by that key. AddHudParts works on a live MainPanel instead
 * and fills the gaps in it, writing some of those same keys into the panel's prefab fields, so
 * both functions must agree on the spelling.
 */
#include "templates/BattleHudTemplates.h"
#include "templates/BattleTutorialTemplates.h"
#include "templates/TemplateParts.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "combat/Animation/TextDamCustomFX.h"
#include "journey/Battle/DamageNumberDisplay.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Hud/NotifChampUI.h"
#include "journey/Hud/RageSkillActiveUI.h"
#include "journey/Hud/RageSkillUIItem.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "journey/Progress/ProgressPiece.h"
#include "journey/Combat/EnemyPlacement.h"
#include "journey/Events/CombatEvent.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;

// The enemy slots, relative to the slot group: where the battle layout puts a wave's monsters once the event
// has slid in. Six, the most any encounter lists.
constexpr std::array<engine::Vector3, 6> kEnemySlots{{
    {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 2.0f}, {0.5f, 0.0f, -2.0f}, {2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, -1.0f}, {3.0f, 0.0f, 0.0f},
}};

// The slots are children of one group and hold local positions, so moving the group carries the
// whole formation along. The group starts at the event's own originPosEnemyPlacement. The
// placement is handed to the event last, once its slot list is complete.
void BuildCombatEvent(GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  auto* event = root.AddComponent<CombatEvent>();
  event->eventTypes = EventTypes::Battle;
  GameObject* group = GameObject::Create("EnemyPlacement", &root.transform());
  group->transform().SetLocalPosition(event->originPosEnemyPlacement);
  auto* placement = group->AddComponent<EnemyPlacement>();
  // Slots are appended in table order, so enemySlots[i] matches kEnemySlots[i]: index 3 becomes
  // EnemySlot3 at (2, 0, 1).
  for (std::size_t i = 0; i < kEnemySlots.size(); ++i) {
    GameObject* slot = GameObject::Create("EnemySlot" + std::to_string(i), &group->transform());
    slot->transform().SetLocalPosition(kEnemySlots[i]);
    placement->enemySlots.emplace_back(&slot->transform());
  }
  event->enemyPlacement = placement;
}

using engine::Vector2;

using TemplateParts::Node;

using TemplateParts::Label;

// Wraps the shared helper of the same name and adds the filled option. The fixed false goes to the
// helper's own last parameter and has nothing to do with filled. Pass true for a picture that is
// to be cropped by SetFillAmount.
engine::Image* Picture(GameObject& parent, const char* name, Vector2 size, Vector2 at = {}, bool filled = false) {
  auto* image = TemplateParts::Picture(parent, name, size, at, false);
  if (filled) image->SetType(engine::Image::Type::Filled);
  return image;
}

// The label comes back through the out parameter, which is written without a check and so must not
// be null.
engine::Button* ButtonNode(GameObject& parent, const char* name, Vector2 size, Vector2 at, engine::Text** label) {
  GameObject& go = Node(parent, name, size, at);
  go.AddComponent<engine::Image>();
  auto* button = go.AddComponent<engine::Button>();
  *label = Label(go, "Text", size);
  return button;
}

// The shield fill, heal fill and heal text share one spot at (50, 30), so they overlap on purpose
// as one bar; moving one means moving all three. Shield and rage start empty.
void BuildHeroCard(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({240, 120});
  auto* card = root.AddComponent<NotifChampUI>();
  card->iconRarityFrame = Picture(root, "RarityFrame", {100, 100}, {-70, 0});
  card->iconChamp = Picture(root, "IconChamp", {90, 90}, {-70, 0});
  card->iconClass = Picture(root, "IconClass", {32, 32}, {-100, 34});
  card->shieldFillBack = Picture(root, "ShieldFill", {120, 16}, {50, 30}, true);
  card->shieldFillBack->SetFillAmount(0);
  card->healFill = Picture(root, "HealFill", {120, 16}, {50, 30}, true);
  card->healTxt = Label(root, "HealTxt", {120, 24}, {50, 30});
  card->rageFill = Picture(root, "RageFill", {120, 10}, {50, 10}, true);
  card->rageFill->SetFillAmount(0);
  card->Atktxt = Label(root, "AtkTxt", {60, 24}, {20, -20});
  card->DefTxt = Label(root, "DefTxt", {60, 24}, {80, -20});
  GameObject& dead = Node(root, "DeadWrapper", {240, 120});
  dead.AddComponent<engine::Image>()->SetRaycastTarget(false);
  // The wrapper is as large as the card, 240 by 120, so it must start hidden or it would cover a
  // living hero.
  dead.SetActive(false);
  card->deadWrapper = &dead;
}

// The bar is centred 32 to the right and is 64 wide, so it runs from the piece's centre (0) to 64,
// which is 32 past the piece's right edge, towards the next day.
void BuildProgressPiece(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({64, 64});
  auto* piece = root.AddComponent<ProgressPiece>();
  GameObject& bar = Node(root, "ProgressBar", {64, 8}, {32, 0});
  bar.AddComponent<engine::Image>()->SetRaycastTarget(false);
  piece->fillerBar = Picture(bar, "Filler", {64, 8});
  piece->progressBar = bar.AddComponent<engine::Slider>();
  piece->progressBar->SetFillRect(piece->fillerBar->gameObject().GetComponent<engine::RectTransform>());
  piece->icon = Picture(root, "Icon", {48, 48});
  piece->dayCounter = Label(root, "DayCounter", {48, 24}, {0, -36});
}

void BuildCoin(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
  root.AddComponent<engine::Image>()->SetRaycastTarget(false);
}

// A floating hit or heal number: its text and the icon its effect fades.
void BuildDamageNumber(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->SetSizeDelta({200, 60});
  Label(root, "Text", {200, 60})->SetAlignment(engine::TextAnchor::MiddleCenter);
  root.AddComponent<TextDamCustomFX>()->icon = Picture(root, "Icon", {40, 40}, {-110, 0});
}

void AddProgressStrip(GameObject& root) {
  GameObject& stripRoot = Node(root, "JourneyProgressBar", {600, 100}, {0, 760});
  // The start piece lives inside the container, so the layout group places it in the same row as
  // the pieces that are added later.
  GameObject& container = Node(stripRoot, "ProgressPieceContainer", {600, 100}, {-200, 0});
  GameObject& start = Node(container, "StartPiece", {64, 64});
  // The day pieces stand one after another from the start piece.
  container.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(64);
  // This piece is wired by hand instead of through BuildProgressPiece and gets no icon or day
  // counter. Its bar fields are filled before Initialize is called.
  auto* startPiece = start.AddComponent<ProgressPiece>();
  GameObject& bar = Node(start, "ProgressBar", {64, 8}, {32, 0});
  bar.AddComponent<engine::Image>()->SetRaycastTarget(false);
  startPiece->fillerBar = Picture(bar, "Filler", {64, 8});
  startPiece->progressBar = bar.AddComponent<engine::Slider>();
  startPiece->Initialize({}, "");
  auto* strip = stripRoot.AddComponent<JourneyProgressBar>();
  // Must equal the key under which RegisterBattleHudTemplates registers BuildProgressPiece.
  strip->progressPiecePrefab = "ProgressPiece";
  strip->progressPieceContainer = container.GetComponent<engine::RectTransform>();
  strip->startPiece = &start;
  strip->bossDayImage = Picture(stripRoot, "BossDayImage", {72, 72}, {270, 0});
  strip->bossDayCounter = Label(stripRoot, "BossDayCounter", {72, 30}, {270, -40});
  strip->threeDot = Label(stripRoot, "ThreeDot", {60, 30}, {220, 0});
  strip->threeDot->SetText("...");
}

}  // namespace

// Also registers the tutorial templates, so one call covers both sets. Renaming a key here means
// changing the strings in AddProgressStrip and AddHudParts too.
void RegisterBattleHudTemplates() {
  engine::Templates::Register("Battle", BuildCombatEvent);
  engine::Templates::Register("NotifChampUI", BuildHeroCard);
  engine::Templates::Register("ProgressPiece", BuildProgressPiece);
  engine::Templates::Register("CoinVFX", BuildCoin);
  engine::Templates::Register(DamageNumberDisplay::kTemplateKey, BuildDamageNumber);
  RegisterBattleTutorialTemplates();
}

// Each block tests a field of the panel first and sets that field after building, so a part that
// is already there is neither replaced nor doubled.
void AddHudParts(MainPanel& hud) {
  GameObject& root = hud.gameObject();
  engine::Text* label = nullptr;
  if (!hud.xSpeedBtn) {
    hud.xSpeedBtn = ButtonNode(root, "xSpeedBtn", {140, 100}, {420, -860}, &label);
    hud.xSpeedTxt = label;
  }
  if (!hud.SettingBtn) hud.SettingBtn = ButtonNode(root, "SettingBtn", {100, 100}, {460, 880}, &label);
  // The counter is created at the hidden x position, so it starts out of view. A coin text that
  // the panel already has is kept.
  if (!hud.coinCurrency) {
    GameObject& counter = Node(root, "CoinCurrency", {200, 60}, {MainPanel::kCounterHiddenX, 800});
    hud.coinCurrency = &counter;
    hud.coinImage = Picture(counter, "CoinImage", {48, 48}, {-70, 0});
    if (!hud.coinText) hud.coinText = Label(counter, "CoinText", {140, 60}, {30, 0});
  }
  if (!hud.UIVFXContainer) {
    hud.UIVFXContainer = Node(root, "UIVFXContainer", {1080, 1920}).GetComponent<engine::RectTransform>();
    // The template key is a default for an empty field; a key that is already set wins.
    if (hud.coinVFXPrefab.empty()) hud.coinVFXPrefab = "CoinVFX";
  }
  if (!hud.contentChampUI) {
    GameObject& row = Node(root, "ContentChampUI", {1000, 130}, {0, -700});
    row.AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(10);
    hud.contentChampUI = &row.transform();
    if (hud.notifChanpUIPrefab.empty()) hud.notifChanpUIPrefab = "NotifChampUI";
  }
  if (!hud.skillActiveUI) {
    GameObject& banner = Node(root, "RageSkillUIItem", {600, 140}, {0, 300});
    auto* item = banner.AddComponent<RageSkillUIItem>();
    item->canvasGroup = banner.AddComponent<engine::CanvasGroup>();
    // Alpha 0 hides the banner while its object stays active, and blocking no raycasts lets taps
    // through to what lies beneath it.
    item->canvasGroup->SetAlpha(0);
    item->canvasGroup->SetBlocksRaycasts(false);
    item->bg = Picture(banner, "Bg", {600, 140});
    item->chamIcon = Picture(banner, "ChamIcon", {120, 120}, {-220, 0});
    item->rageSkillItem = Picture(banner, "RageSkillItem", {80, 80}, {-100, 0});
    item->txtSkillName = Label(banner, "TxtSkillName", {360, 60}, {110, 0});
    auto* queue = banner.AddComponent<RageSkillActiveUI>();
    queue->item = item;
    hud.skillActiveUI = queue;
  }
  // The strip is looked up through its own class, not through a panel field, and is added just
  // when no instance exists and this run shows one.
  if (JourneyProgressBar::GetInstance() == nullptr && JourneyProgressBar::ShownInThisRun()) AddProgressStrip(root);
}

}  // namespace OrvaneTeam
