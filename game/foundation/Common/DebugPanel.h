#pragma once
#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// The development build's cheat panel: slides in from the screen's edge and tops up energy, coins and gems.
class DebugPanel : public engine::Behaviour {
 public:
  void Awake() override;
  void OnCLick();
  void OnAddEnergyClick();
  void OnAddGoldBtnClick();
  void OnAddGemBtnClick();

  bool isOpen() const { return _isOpen; }
  int screenX() const { return _screenX; }

 private:
  bool _isOpen = false;
  int _screenX = 0;
};

}  // namespace OrvaneTeam
