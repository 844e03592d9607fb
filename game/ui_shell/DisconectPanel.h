#pragma once
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

class ButtonBase;

// The expired-login box: its close button restarts the game.
class DisconectPanel : public Panel {
 public:
  engine::Ref<ButtonBase> _closeBtn;

  void OnEnable() override;
  void OnDestroy() override;

  void OnCloseButtonClicked();
  // Flushes the save, then re-runs the game from its bootstrap scene (the platform's process restart).
  static void RestartGame();
};

}  // namespace OrvaneTeam
