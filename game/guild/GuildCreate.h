#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The form that founds a guild for 1000 gems (charged by the server).
class GuildCreate : public engine::Behaviour {
 public:
  static constexpr int kPrice = 1000;  // gems

  engine::Ref<ButtonBase> btnConfirmRename;
  engine::Ref<ButtonBase> btnCancel;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> txtInputTextHolder;
  engine::Ref<engine::Text> txtInfo;
  int maxCharacter = 20;
  engine::Color baseColor;

  void Awake() override;
  // Opens the form: confirm only with 1000 gems, an empty name and the full count of characters left.
  void OnShow();
  void OnCancel();
  void OnConfirm();
  void OnValueChanged(const std::string& text);

 private:
  engine::Task<void> Confirm();
  engine::Task<void> FlashPlaceholder();
};

}  // namespace OrvaneTeam
