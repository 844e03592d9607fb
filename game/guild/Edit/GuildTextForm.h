#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// What the guild's text forms share: the input with its character limit and counter, the placeholder that
// flashes red on an empty confirm, and cancel.
class GuildTextForm : public engine::Behaviour {
 public:
  engine::Ref<ButtonBase> btnCancel;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Text> txtInputTextHolder;
  engine::Ref<engine::Text> txtInfo;
  int maxCharacter = 20;
  engine::Color baseColor;

  void Awake() override;
  void OnCancel();
  void OnValueChanged(const std::string& text);

  // "{n} Characters remaining".
  static std::string Remaining(int count);
  // The input's own count: code points, not bytes.
  static int CodePoints(const std::string& text);
  // True while the form's request is out; a confirm meanwhile is ignored.
  bool InFlight() const { return _sending.busy(); }

 protected:
  // The form's confirm button, wired to OnConfirm when the form is first created.
  virtual ButtonBase* ConfirmButton() const = 0;
  virtual void OnConfirm() = 0;
  // Empties the input and shows the full count.
  void ClearInput();
  std::string InputText() const;
  engine::Task<void> FlashPlaceholder();

  RequestLatch _sending;
};

}  // namespace OrvaneTeam
