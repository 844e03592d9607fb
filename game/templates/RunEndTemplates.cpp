/*
 * Builds what is shown when a run ends: the winning and losing popups, the reward panel, and the
 * small boxes that show a reward's icon and number. PopupShell makes the layer and body common to
 * the three screens, BuildPopup adds what winning and losing share, and the two last builders add
 * their own label. Screens hold the reward boxes by template key in RewardPrefab and give them a
 * parent in contain, so the boxes themselves are not created here.
 */
#include "templates/RunEndTemplates.h"
#include "templates/TemplateParts.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/json/EnumNames.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/RewardBox.h"
#include "journey/EndGame/RewardEndGameUI.h"
#include "journey/EndGame/RewardPanel.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Rooms/EnvironmentConfig.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using engine::Vector2;

// Used both to register the entry and as the popups' RewardPrefab, so the two cannot drift apart.
constexpr const char* kEntryKey = "RewardEndGameUI";
constexpr int kPopupSortingOrder = 50;

engine::RectTransform& Rect(GameObject& go, Vector2 size, Vector2 at = {0, 0}) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  if (rt == nullptr) rt = go.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *rt;
}

engine::Text* Label(GameObject& parent, const char* name, Vector2 at) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  Rect(*go, {700, 70}, at);
  auto* text = go->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  return text;
}

constexpr const char* kRunEndBanner = "RunEndBanner";
constexpr const char* kRewardBanner = "RewardPanelBanner";

// The popup's banner, an animator that plays the popup's animation once.
engine::Animator* Banner(GameObject& body, const char* controller) {
  // The height of 600 is half the body's 1200, which sets the banner around the body's top edge
  // when both are centred.
  GameObject* banner = GameObject::Create("Banner", &body.transform());
  Rect(*banner, {700, 300}, {0, 600});
  auto* animator = banner->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Load(controller));
  return animator;
}

// The end-of-run kinds' icons: the currencies and the stone under their own names, the heroes under their icons.
std::shared_ptr<RewardIconData> EndGameIcons() {
  // A weak pointer lets entries share one table for as long as some entry holds it. When the last
  // one goes, the table goes too, and the next call builds it anew.
  static std::weak_ptr<RewardIconData> shared;
  if (auto existing = shared.lock()) return existing;
  auto icons = std::make_shared<RewardIconData>();
  for (RewardEndGameType type : engine::EnumValues<RewardEndGameType>()) {
    const std::string name = engine::EnumToString(type);
    // Heroes are looked up under a prefix, so Cat reads "HeroIcon_Cat", while the other kinds use
    // their bare name. A new hero has to be added to this test. A kind whose sprite is missing
    // gets no entry.
    const bool hero = type == RewardEndGameType::Cat || type == RewardEndGameType::Hamster || type == RewardEndGameType::Sloth;
    if (auto sprite = engine::ContentStore::ReadSprite(hero ? "HeroIcon_" + name : name))
      icons->rewardIcons.push_back({type, *sprite});
  }
  shared = icons;
  return icons;
}

void BuildEntry(GameObject& root) {
  Rect(root, {160, 160});
  auto* entry = root.AddComponent<RewardEndGameUI>();
  entry->rewardIconData = EndGameIcons();
  GameObject* icon = GameObject::Create("Icon", &root.transform());
  Rect(*icon, {120, 120});
  entry->iconReward = icon->AddComponent<engine::Image>();
  GameObject* number = GameObject::Create("Number", &root.transform());
  Rect(*number, {160, 40}, {0, -70});
  entry->numberReward = number->AddComponent<engine::Text>();
  entry->numberReward->SetRaycastTarget(false);
}

// Laid out like BuildEntry's object but without an icon table, so its picture has to be supplied
// by whoever fills the box.
void BuildRewardBox(GameObject& root) {
  Rect(root, {160, 160});
  auto* box = root.AddComponent<RewardBox>();
  GameObject* icon = GameObject::Create("Icon", &root.transform());
  Rect(*icon, {120, 120});
  box->iconReward = icon->AddComponent<engine::Image>();
  GameObject* number = GameObject::Create("Number", &root.transform());
  Rect(*number, {160, 40}, {0, -70});
  box->numberReward = number->AddComponent<engine::Text>();
  box->numberReward->SetRaycastTarget(false);
}

// A full-screen popup layer with its panel and its body; the body is the panel's popup.
template <class P>
P* PopupShell(GameObject& root, GameObject*& body) {
  // Two results come back: the panel as the return value and the body through the reference, which
  // is overwritten whatever it held. Callers need the body to hang their own parts on it.
  auto* panel = TemplateParts::FullScreen<P>(root, false);
  // Above the battle scene's own canvas (the story log, the HUD), below the panel manager's covers: the
  // popup takes the taps that land on it.
  auto* layer = root.AddComponent<engine::Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(kPopupSortingOrder);
  body = GameObject::Create("Popup", &root.transform());
  Rect(*body, {900, 1200});
  body->AddComponent<engine::Image>();
  panel->popup = &body->transform();
  return panel;
}

// Shared by the winning and losing popups, so P must have all the fields set here. A field added
// for one of them alone belongs in its own builder.
template <class P>
P* BuildPopup(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = PopupShell<P>(root, body);
  panel->chapter = Label(*body, "Chapter", {0, 450});
  panel->conquestedDays = Label(*body, "ConquestedDays", {-200, 300});
  panel->conquestTotal = Label(*body, "ConquestTotal", {200, 300});
  panel->txtReportStatus = Label(*body, "ReportStatus", {0, -300});
  GameObject* contain = GameObject::Create("Contain", &body->transform());
  Rect(*contain, {0, 160});
  panel->contain = &contain->transform();
  panel->RewardPrefab = kEntryKey;
  GameObject* home = GameObject::Create("HomeBtn", &body->transform());
  Rect(*home, {300, 100}, {0, -480});
  home->AddComponent<engine::Image>();
  panel->homeBtn = home->AddComponent<engine::Button>();
  panel->skeletonGraphic = Banner(*body, kRunEndBanner);
  return panel;
}

void BuildWinningPopup(GameObject& root) {
  auto* panel = BuildPopup<WinningPopup>(root);
  // Hangs on the root rather than the body, so it is drawn over the popup but does not move or
  // scale with it. The losing popup puts its days label in the same place.
  panel->txtLandNameCleared = Label(root, "LandName", {0, 150});
  panel->environmentConfig = EnvironmentConfig::LoadFromContent();
}

void BuildLosingPopup(GameObject& root) {
  auto* panel = BuildPopup<LosingPopup>(root);
  panel->txtDaysSurvived = Label(root, "DaysSurvived", {0, 150});
}

void BuildRewardPanel(GameObject& root) {
  GameObject* body = nullptr;
  auto* panel = PopupShell<RewardPanel>(root, body);
  GameObject* contain = GameObject::Create("Contain", &body->transform());
  Rect(*contain, {900, 200});
  // The group sets the boxes side by side, 20 apart. At their built width of 160, five take 5 *
  // 160 + 4 * 20 = 880 and fit the 900 of the container; a sixth would need 1060.
  contain->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(20);
  panel->contain = &contain->transform();
  panel->RewardPrefab = RewardPanel::kBoxTemplateKey;
  // Named as every popup's close button, so a scripted player finds it.
  GameObject* back = GameObject::Create("BtnClose", &body->transform());
  Rect(*back, {300, 100}, {0, -480});
  back->AddComponent<engine::Image>();
  panel->backBtn = back->AddComponent<engine::Button>();
  panel->skeletonGraphic = Banner(*body, kRewardBanner);
}

}  // namespace

// The order of these calls is free, since the screens refer to their boxes by key, but the box
// keys must be registered before a screen asks for one.
void RegisterRunEndTemplates() {
  engine::Templates::Register(RewardPanel::kBoxTemplateKey, BuildRewardBox);
  engine::Templates::Register(RewardPanel::kTemplateKey, BuildRewardPanel);
  engine::Templates::Register(kEntryKey, BuildEntry);
  engine::Templates::Register(WinningPopup::kTemplateKey, BuildWinningPopup);
  engine::Templates::Register(LosingPopup::kTemplateKey, BuildLosingPopup);
}

}  // namespace OrvaneTeam
