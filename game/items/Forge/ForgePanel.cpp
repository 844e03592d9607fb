/*
 * Runs the stone forge panel, which switches between a main view of stone counts and a forge view
 * for one stone. Awake wires the buttons, Show loads the forge data and starts on the main view,
 * and a press on a main button hands the chosen stone to ForgePanelForge. That view does the
 * forging and calls RefreshStone back here after a success. Button callbacks hold a reference and
 * test it, since the panel may be gone when they run.
 */
#include "items/Forge/ForgePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanelForge.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

template <class C>
void SetShown(const engine::Ref<C>& part, bool shown) {
  if (C* c = part.get()) c->gameObject().SetActive(shown);
}

}  // namespace

void ForgePanel::Awake() {
  Panel::Awake();
  engine::Ref<ForgePanel> self(this);
  if (btnBack) btnBack->onClick().AddListener([self] {
    ForgePanel* panel = self.get();
    if (panel == nullptr) return;
    panel->SwitchMode(true);
    if (panel->_canvas) panel->_canvas->SetSortingOrder(kMainViewSortingOrder);
  });
  // The position of a button in the list becomes its stone, so the list must follow the EStoneType
  // order; i is captured by value because the loop variable is gone when the press comes.
  for (std::size_t i = 0; i < _mainForgeBtns.size(); ++i) {
    if (!_mainForgeBtns[i]) continue;
    _mainForgeBtns[i]->onClick().AddListener([self, i] {
      if (ForgePanel* panel = self.get()) panel->OnMainForgeBtnPressed(static_cast<int>(i));
    });
  }
  if (_choseEquipmentBtn) _choseEquipmentBtn->onClick().AddListener([self] {
    ForgePanel* panel = self.get();
    if (ForgePanelForge* view = panel ? panel->_forgeZone.get() : nullptr) view->OnChoseBtnPressed();
  });
  if (forgeBtn) forgeBtn->onClick().AddListener([self] {
    ForgePanel* panel = self.get();
    if (ForgePanelForge* view = panel ? panel->_forgeZone.get() : nullptr) view->OnForgeBtnPressed();
  });
}

void ForgePanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  ForgeHelper::Init();
  SwitchMode(true);
  RefreshStone();
}

// True shows the main view, false the forge view; the two groups of objects are toggled as
// opposites so that they don't overlap.
void ForgePanel::SwitchMode(bool isMainOrForgeUI) {
  SetShown(_descriptionTxt, isMainOrForgeUI);
  for (const auto& board : _buttonBoards) SetShown(board.get(), isMainOrForgeUI);
  SetShown(_title, !isMainOrForgeUI);
  SetShown(_choseEquipmentBtn, !isMainOrForgeUI);
  SetShown(_forgeZone, !isMainOrForgeUI);
}

void ForgePanel::RefreshStone() {
  for (std::size_t i = 0; i < _stoneCountTxts.size(); ++i)
    if (engine::Text* label = _stoneCountTxts[i].get())
      label->SetText(std::to_string(ForgeHelper::Amount(static_cast<EStoneType>(i))));
}

void ForgePanel::OnMainForgeBtnPressed(int index) {
  // ForgePanelForge::Show throws for a stone above 2, so an index outside 0 to 2 stops here,
  // before the views are switched.
  if (index < 0 || index > 2) return;
  SwitchMode(false);
  if (ForgePanelForge* view = _forgeZone.get()) view->Show(this, static_cast<EStoneType>(index));
  if (_canvas) _canvas->SetSortingOrder(kForgeViewSortingOrder);
}

// The description text belongs to the main view, so its active state tells which view is open:
// from the main view the panel closes, from the forge view it steps back.
void ForgePanel::CloseBtnPressed() {
  if (_descriptionTxt && _descriptionTxt->gameObject().activeSelf()) {
    if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<ForgePanel>();
    return;
  }
  SwitchMode(true);
}

engine::Button* ForgePanel::firstSelectableItem() const {
  const ForgePanelForge* view = _forgeZone.get();
  return view != nullptr ? view->firstSelectableItem() : nullptr;
}

}  // namespace OrvaneTeam
