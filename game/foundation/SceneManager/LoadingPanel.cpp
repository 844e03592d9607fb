/*
 * Drives a progress bar with its label and forwards the sign-in buttons to replaceable callbacks.
 * Progress goes through SetPercent, which updates image and label and runs _onDone at the full
 * mark. The image's fill amount is the only record of progress, so the methods read it back
 * through fill(). The sign-in handlers look up the shared Hooks() at click time, so providers can
 * be installed after Start.
 */
#include "foundation/SceneManager/LoadingPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
engine::StaticResetHook resetHook{[] { LoadingPanel::Hooks() = {}; }};
}  // namespace

LoadingPanel::SignInHooks& LoadingPanel::Hooks() {
  static SignInHooks hooks;
  return hooks;
}

void LoadingPanel::Start() {
  // The listener holds a Ref rather than a bare pointer, so a click that comes after the panel is
  // destroyed does nothing. Each wired button also starts hidden and must be activated elsewhere.
  auto wire = [](const engine::Ref<engine::Button>& button, LoadingPanel* self, void (LoadingPanel::*handler)()) {
    if (engine::Button* b = button.get()) {
      engine::Ref<LoadingPanel> panel(self);
      b->onClick().AddListener([panel, handler] {
        if (LoadingPanel* p = panel.get()) (p->*handler)();
      });
      b->gameObject().SetActive(false);
    }
  };
  wire(btnLoginFast, this, &LoadingPanel::OnLoginFast);
  wire(openLoginPanel, this, &LoadingPanel::OnOpenLoginPanel);
  wire(openRegisterPanel, this, &LoadingPanel::OnOpenRegisterPanel);
  wire(btnLoginGPGS, this, &LoadingPanel::OnLoginGPGS);
}

float LoadingPanel::fill() const {
  const engine::Image* image = imgFill.get();
  return image != nullptr ? image->fillAmount() : 0.0f;
}

void LoadingPanel::ShowLoading() {
  SetPercent(0);
  // SetPercent(0) returns early while the bar is above 0, so the image is reset directly.
  if (engine::Image* image = imgFill.get()) image->SetFillAmount(0);
  gameObject().SetActive(true);
}

void LoadingPanel::SetPercent(float percent) {
  // Only a lower value is rejected; an equal one passes, so calling with 1 on a full bar runs
  // _onDone again. Without an image fill() is 0 and just negative values are refused.
  if (percent < fill()) return;
  float clamped = std::clamp(percent, 0.0f, 1.0f);
  if (engine::Image* image = imgFill.get()) image->SetFillAmount(clamped);
  if (engine::Text* text = loadingTxt.get()) {
    // "{0:0}" rounds halves away from zero.
    text->SetText(fmt::format("Loading...{}%", static_cast<int>(std::round(clamped * 100.0f))));
  }
  if (percent >= 1.0f && _onDone) _onDone();
}

void LoadingPanel::IncreasePercent(float amount) {
  float current = fill();
  if (current >= 0.95f) return;
  SetPercent(current + amount);
}

void LoadingPanel::HideLoadingPanel() {
  if (gameObject().activeInHierarchy()) {
    StartRoutine(HideRoutine());
  } else {
    // No routine is started for an inactive panel, yet the bar is still filled so that _onDone
    // runs.
    SetPercent(1);
  }
}

engine::Routine LoadingPanel::HideRoutine() {
  SetPercent(1);
  co_await engine::WaitForSeconds{0.1f};
  gameObject().SetActive(false);
}

void LoadingPanel::OnOpenLoginPanel() {
  if (engine::GameObject* panel = loginPanel.get()) panel->SetActive(true);
}

void LoadingPanel::OnOpenRegisterPanel() {
  if (engine::GameObject* panel = registerPanel.get()) panel->SetActive(true);
}

void LoadingPanel::OnLoginGPGS() {
  if (engine::GameObject* panel = loadingPanel.get()) panel->SetActive(true);
  engine::Debug::Log("GPGS Login PRESSED!");
  if (auto& login = Hooks().loginPlatform) login();
}

void LoadingPanel::OnLoginFast() {
  auto& hooks = Hooks();
  // An unset hasSavedCredentials hook counts as having no credentials and ends in the error below.
  if (hooks.hasSavedCredentials && hooks.hasSavedCredentials()) {
    engine::Debug::Log("Auto login with saved credentials...");
    if (hooks.loginWithSavedCredentials) hooks.loginWithSavedCredentials();
    return;
  }
  engine::Debug::LogError("Please register or login with username and password first!");
}
