#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class InputField;
class Button;
}  // namespace engine

namespace Tessmor {
class UserPasswordAuthProvider;
}

namespace OrvaneTeam {

// The loading screen's sign-in form: a user name and a password handed to the username-and-password provider.
// Keeps no copy of what was typed.
class LoginPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> txtUserName, txtPassword;
  engine::Ref<engine::Button> btnLogin, btnCancel;

  // The buttons are bound on the first frame, once the form's children exist.
  void Start() override;

  void OnBtnLogin();
  void OnBtnCancel();
  static std::string CleanInput(std::string_view raw);

  // The installed provider when it is the username-and-password one; logs the error otherwise.
  static Tessmor::UserPasswordAuthProvider* UserPasswordProvider();
};

}  // namespace OrvaneTeam
