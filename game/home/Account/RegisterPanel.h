#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class InputField;
class Button;
}  // namespace engine

namespace OrvaneTeam {

// The loading screen's registration form, handed to the username-and-password provider. Keeps no copy of what
// was typed.
class RegisterPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> txtUserName, txtPassword, txtDisplayName, txtEmail;
  engine::Ref<engine::Button> btnRegister, btnCancel;

  // The buttons are bound on the first frame, once the form's children exist.
  void Start() override;

  void OnBtnRegister();
  void OnBtnCancel();
  static std::string CleanInput(std::string_view raw);
};

}  // namespace OrvaneTeam
