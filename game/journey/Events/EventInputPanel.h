#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui_shell/Panel.h"

namespace OrvaneTeam {

class ButtonInputEvent;

enum class EventInputButtonType : int32_t { None = 0, OneChoice = 1, TwoChoice = 2 };

// One option of the event choice panel.
struct ButtonInfo {
  std::string Label;
  std::string Description;
  std::function<void()> Callback;
};

// The journey events' choice panel: one or two option buttons; the first tap on either runs its callback and
// closes the panel.
class EventInputPanel : public Panel {
 public:
  engine::Ref<ButtonInputEvent> OptionBtnOne;
  engine::Ref<ButtonInputEvent> OptionBtnTwo;
  ButtonInfo _optionDataOne;
  ButtonInfo _optionDataTwo;
  bool _isCLicked = false;

  // Opens the panel on top and offers the options.
  static EventInputPanel* Offer(EventInputButtonType typeButton, ButtonInfo optionDataOne, ButtonInfo optionDataTwo);

  void ShowBtnInput(EventInputButtonType typeButton, ButtonInfo optionDataOne, ButtonInfo optionDataTwo);
  void OnOptionBtnOneClick();
  void OnOptionBtnTwoClick();

  void Start() override;

 private:
  void Choose(const ButtonInfo& option);
};

}  // namespace OrvaneTeam
