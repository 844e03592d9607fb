#include "templates/BattleTutorialTemplates.h"

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "journey/Battle/FTUEBattleUI.h"
#include "journey/Battle/LevelupPanel.h"
#include "templates/TemplateParts.h"
#include "ui_shell/ArrowFloating.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;
using namespace TemplateParts;

// Above the run-end popups (50), whose Home button the Back hint covers, below the tutorial's own layer (60).
constexpr int kHintsSortingOrder = 55;
// Where the battle HUD puts its Next button and the defeat popup its Home button.
constexpr engine::Vector2 kNextButtonAt{0, -860};
constexpr engine::Vector2 kHomeButtonAt{0, -480};

// A hint: a layer that lets taps through, holding its own button over the control it stands for.
engine::Button* Hint(GameObject& root, const char* name, const char* buttonName, const char* label,
                     engine::Vector2 at, engine::Vector2 size, engine::Ref<GameObject>& hint) {
  GameObject& layer = Node(root, name, {1080, 1920});
  hint = &layer;
  engine::Button* button = PlainButton(layer, buttonName, size, at);
  Label(button->gameObject(), "Text", size)->SetText(label);
  return button;
}

void BuildHints(GameObject& root) {
  auto* rt = root.AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({1080, 1920});
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kHintsSortingOrder);
  root.AddComponent<engine::GraphicRaycaster>();
  auto* hints = root.AddComponent<FTUEBattleUI>();
  hints->goBtn = Hint(root, "MustGo", "GoBtn", "Go!", kNextButtonAt, {360, 140}, hints->mustGoObj);
  hints->backBtn = Hint(root, "MustBack", "BackBtn", "Back", kHomeButtonAt, {300, 100}, hints->mustBackObj);
  GameObject& arrow = Node(root, "Arrow", {120, 120});
  Picture(arrow, "Image", {120, 120}, {}, false);
  hints->arrow = arrow.AddComponent<ArrowFloating>();
}

void BuildLevelup(GameObject& root) {
  auto* panel = FullScreen<LevelupPanel>(root, true);
  GameObject& vfx = Node(root, "LevelupVFX", {600, 300});
  Picture(vfx, "Burst", {600, 300}, {}, false);
  Label(vfx, "Text", {600, 120})->SetText("Level Up!");
  vfx.SetActive(false);
  panel->vfxPrefab = &vfx;
}

}  // namespace

void RegisterBattleTutorialTemplates() {
  engine::Templates::Register(FTUEBattleUI::kTemplateKey, BuildHints);
  engine::Templates::Register(LevelupPanel::kTemplateKey, BuildLevelup);
}

}  // namespace OrvaneTeam
