/*
 * Drives the text input shared by the guild's edit forms. Awake connects the input, confirm and
 * cancel events, and from then on each edit recounts the characters left. A derived form supplies
 * the confirm button and its action, and builds that action from the input helpers here.
 */
#include "guild/Edit/GuildTextForm.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

std::string GuildTextForm::Remaining(int count) { return fmt::format("{} Characters remaining", count); }

int GuildTextForm::CodePoints(const std::string& text) {
  int count = 0;
  // UTF-8 continuation bytes look like 10xxxxxx, so skipping them counts one per character: "é" is
  // the bytes C3 A9 and adds 1, not 2.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

void GuildTextForm::Awake() {
  // Taken before a flash can turn the text red, since FlashPlaceholder restores this colour.
  if (txtInputTextHolder) baseColor = txtInputTextHolder->color();
  if (inputField) {
    inputField->SetCharacterLimit(maxCharacter);
    inputField->onValueChanged().AddListener(
        engine::Delegate<const std::string&>(this, &GuildTextForm::OnValueChanged));
  }
  if (ButtonBase* confirm = ConfirmButton()) confirm->onClick().AddListener([this] { OnConfirm(); });
  if (btnCancel) btnCancel->onClick().AddListener(engine::Delegate<>(this, &GuildTextForm::OnCancel));
}

void GuildTextForm::OnValueChanged(const std::string& text) {
  if (txtInfo) txtInfo->SetText(Remaining(maxCharacter - CodePoints(text)));
}

void GuildTextForm::OnCancel() { gameObject().SetActive(false); }

void GuildTextForm::ClearInput() {
  if (inputField) inputField->SetText("");
  if (txtInfo) txtInfo->SetText(Remaining(maxCharacter));
}

std::string GuildTextForm::InputText() const { return inputField ? inputField->text() : std::string(); }

engine::Task<void> GuildTextForm::FlashPlaceholder() {
  if (!txtInputTextHolder) co_return;
  engine::Ref<engine::Text> holder = txtInputTextHolder;
  holder->SetColor({1, 0, 0, 1});
  co_await engine::Delay(200);
  if (holder) holder->SetColor(baseColor);
}

}  // namespace OrvaneTeam
