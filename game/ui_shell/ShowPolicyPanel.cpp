/*
 * Runs the consent button: agreeing calls the installed sign-in function, and the panel closes
 * when that returns true. On failure the panel stays open, so the button can be pressed again.
 */
#include "ui_shell/ShowPolicyPanel.h"

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

std::function<bool()> ShowPolicyPanel::googlePlayLogin;

namespace {
// Drops the installed function along with the engine's other statics, so it must be installed
// again afterwards.
engine::StaticResetHook resetLogin{[] { ShowPolicyPanel::googlePlayLogin = nullptr; }};
}  // namespace

void ShowPolicyPanel::Start() {
  if (btnAgree) btnAgree->onClick().AddListener(engine::Delegate<>(this, &ShowPolicyPanel::OnAgreeBtn));
}

void ShowPolicyPanel::OnDestroy() {
  if (btnAgree) btnAgree->onClick().RemoveListener(engine::Delegate<>(this, &ShowPolicyPanel::OnAgreeBtn));
}

void ShowPolicyPanel::OnAgreeBtn() {
  // The emptiness test comes first because calling an empty std::function throws.
  if (!googlePlayLogin || !googlePlayLogin()) {
    engine::Debug::LogError("Auth provider is not GooglePlayAuthProvider");
    return;
  }
  engine::GameObject* target = policyPanel ? policyPanel.get() : &gameObject();
  target->SetActive(false);
}

}  // namespace OrvaneTeam
