/*
 * Declares the forge panel, whose main view and forge view share one canvas and are swapped by
 * SwitchMode. The object references may be empty, and the code tests them before use.
 */
#pragma once
#include <any>
#include <vector>

#include "items/ItemEnums.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ForgePanelForge;

// The stone forge: the main view with the three stones' counts and forge buttons, and one stone's forge view.
class ForgePanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "ForgePanel";
  // Applied when a stone's forge view opens; the back button puts kMainViewSortingOrder in its
  // place.
  static constexpr int kForgeViewSortingOrder = 2;
  static constexpr int kMainViewSortingOrder = -2;

  // Indexed by EStoneType, like _mainForgeBtns: label 1 and button 1 belong to the same stone.
  std::vector<engine::Ref<engine::Text>> _stoneCountTxts;
  engine::Ref<engine::Text> _descriptionTxt, _title;
  std::vector<engine::Ref<engine::GameObject>> _buttonBoards;
  engine::Ref<engine::Button> _choseEquipmentBtn, btnBack, blueForgeBtn, forgeBtn;
  std::vector<engine::Ref<engine::Button>> _mainForgeBtns;
  engine::Ref<ForgePanelForge> _forgeZone;
  engine::Ref<engine::Canvas> _canvas;

  void Awake() override;
  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void SwitchMode(bool isMainOrForgeUI);
  void RefreshStone();
  void OnMainForgeBtnPressed(int index);
  void CloseBtnPressed();
  engine::Button* choseEquipmentBtn() const { return _choseEquipmentBtn.get(); }
  engine::Button* firstSelectableItem() const;
};

}  // namespace OrvaneTeam
