/*
 * Declares the rename box, which its owner opens with OnShow and a callback for the accepted name.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Task.h"

namespace engine {
class InputField;
class Text;
class Button;
}  // namespace engine

namespace OrvaneTeam {

// The rename box of the profile popup: a name of at most maxCharacter characters, sent as typed.
class PlayerRename : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> txtInputTextHolder, txtInfo;
  engine::Ref<engine::Button> btnConfirmRename, btnCancel;
  // Given to the input field once, in Awake; a later change reaches the counter but not the
  // field's limit.
  int maxCharacter = 16;
  engine::Color baseColor = engine::Color::white();
  // Replaced on every OnShow.
  std::function<void(const std::string&)> _callback;

  // The placeholder must stay at the very start, because RemainingText replaces it by position.
  static constexpr const char* kRemainingFormat = "{0} Characters remaining";
  static constexpr float kFlashSeconds = 0.2f;

  void Awake() override;

  void OnShow(std::function<void(const std::string&)> callback);
  engine::Task<void> OnConfirmRename();
  void Close();
  bool IsSending() const { return sending_; }

  static std::string RemainingText(int remaining);

 private:
  void OnTextChanged(const std::string& text);
  // True while a rename request is under way; a further confirm then returns at once.
  bool sending_ = false;
};

}  // namespace OrvaneTeam
