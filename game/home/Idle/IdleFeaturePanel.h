#pragma once
#include <any>

#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class AFKPanel;

// The travel screen: a sweep of 1, 3 or 5 journeys at 5 energy each, and the idle-reward popup.
class IdleFeaturePanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "IdleFeaturePanel";
  static constexpr const char* kNotEnoughEnergy = "You dont enought energy";

  engine::Ref<engine::Button> btnIdle, btnStartTravel, btnPlus, btnMinus;
  engine::Ref<AFKPanel> afkPanel;
  engine::Ref<engine::Text> txtEnergyCost, txtTotalSweep;

  int _currentStack = 1;
  int _maxStack = 5;
  int _energyPerStack = 5;

  void Awake() override;
  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void OnClose();

  void UpdateEnergy();
  void OnPlus();
  void OnMinus();
  void RefreshButtons();
  void OnIdle();
  // The start button: one sweep at a time, a tap meanwhile does nothing.
  void OnStartTravel();
  bool Sweeping() const { return _sweeping; }

 private:
  engine::Task<void> Sweep();
  bool _sweeping = false;
};

}  // namespace OrvaneTeam
