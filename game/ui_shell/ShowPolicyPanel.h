#pragma once
#include <functional>

#include "ui_shell/ClosablePanel.h"

namespace OrvaneTeam {

class ButtonBase;

// The terms-consent panel of the first sign-in: a scene object switched on and off directly.
class ShowPolicyPanel : public ClosablePanel<ShowPolicyPanel> {
 public:
  engine::Ref<ButtonBase> btnAgree;

  // Starts the platform sign-in when the installed sign-in provider is the game-services one and answers
  // true; false otherwise. Installed by the start-up subsystem that owns the provider (none yet).
  static std::function<bool()> googlePlayLogin;
  // The panel switched off after the sign-in starts (the main context's policyPanel; this object by default).
  engine::Ref<engine::GameObject> policyPanel;

  void Start() override;
  void OnDestroy() override;
  void OnAgreeBtn();
};

}  // namespace OrvaneTeam
