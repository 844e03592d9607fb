/*
 * Takes a new display name, counts the characters left and sends the name to the server. OnShow
 * resets the box and stores the callback, which OnConfirmRename calls with the accepted name
 * before closing. A refused name leaves the box open with its button enabled again.
 */
#include "home/Account/PlayerRename.h"

#include "backend/Endpoints/UserBackendApi.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {
namespace {
int CodePoints(const std::string& text) {
  int count = 0;
  // Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top bits are 10. The
  // two bytes C3 A9 count as 1, because A9 & C0 is 80.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}
}  // namespace

std::string PlayerRename::RemainingText(int remaining) {
  std::string text = kRemainingFormat;
  // Overwrites the three characters "{0}", so 16 gives "16 Characters remaining".
  return text.replace(0, 3, std::to_string(remaining));
}

void PlayerRename::Awake() {
  // Read before the first red flash, so that the flash can be undone.
  if (txtInputTextHolder) baseColor = txtInputTextHolder->color();
  engine::Ref<PlayerRename> self(this);
  if (btnConfirmRename) btnConfirmRename->onClick().AddListener([self] {
    if (self) Forget(self->OnConfirmRename());
  });
  if (btnCancel) btnCancel->onClick().AddListener([self] {
    if (self) self->Close();
  });
  if (inputField) {
    inputField->SetCharacterLimit(maxCharacter);
    inputField->onValueChanged().AddListener([self](const std::string& text) {
      if (self) self->OnTextChanged(text);
    });
  }
}

void PlayerRename::OnShow(std::function<void(const std::string&)> callback) {
  gameObject().SetActive(true);
  if (btnConfirmRename) btnConfirmRename->SetInteractable(true);
  if (inputField) inputField->SetText("");
  if (txtInfo) txtInfo->SetText(RemainingText(maxCharacter));
  _callback = std::move(callback);
}

void PlayerRename::OnTextChanged(const std::string& text) {
  if (txtInfo) txtInfo->SetText(RemainingText(maxCharacter - CodePoints(text)));
}

void PlayerRename::Close() { gameObject().SetActive(false); }

engine::Task<void> PlayerRename::OnConfirmRename() {
  if (sending_ || !inputField) co_return;
  const std::string name = inputField->text();
  if (name.empty()) {
    // An empty name is not sent; the text turns red for 200 milliseconds instead.
    if (txtInputTextHolder) txtInputTextHolder->SetColor(engine::Color(1, 0, 0, 1));
    co_await engine::Delay(static_cast<int>(kFlashSeconds * 1000));
    if (txtInputTextHolder) txtInputTextHolder->SetColor(baseColor);
    co_return;
  }
  sending_ = true;
  if (btnConfirmRename) btnConfirmRename->SetInteractable(false);
  const bool ok = co_await UserBackendApi::UserUpdateDisplayName(name);
  sending_ = false;
  if (!ok) {
    if (btnConfirmRename) btnConfirmRename->SetInteractable(true);
    engine::Debug::LogError("Some thing error");
    co_return;
  }
  if (_callback) _callback(name);
  Close();
}

}  // namespace OrvaneTeam
