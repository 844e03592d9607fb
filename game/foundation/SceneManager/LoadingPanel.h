#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Button;
class GameObject;
}  // namespace engine

// The full-screen loading panel with its progress bar; it belongs to the persistent scene switcher. The bar
// only grows: ShowLoading is the only way back to 0.
class LoadingPanel : public engine::Behaviour {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Image> imgFill;
  engine::Ref<engine::Text> loadingTxt;
  engine::Ref<engine::GameObject> loginPanel, registerPanel, loadingPanel;
  engine::Ref<engine::Button> btnLoginFast, btnLoginGPGS, openLoginPanel, openRegisterPanel;
  std::function<void()> _onDone;

  // What the sign-in buttons ask of the installed providers; the account layer fills these in.
  struct SignInHooks {
    std::function<void()> loginPlatform;
    std::function<bool()> hasSavedCredentials;
    std::function<void()> loginWithSavedCredentials;
  };
  static SignInHooks& Hooks();

  void Start() override;

  void ShowLoading();
  void SetPercent(float percent);
  void IncreasePercent(float amount);
  void HideLoadingPanel();
  float fill() const;

  void OnLoginGPGS();
  void OnLoginFast();
  void OnOpenLoginPanel();
  void OnOpenRegisterPanel();

 private:
  engine::Routine HideRoutine();
};
