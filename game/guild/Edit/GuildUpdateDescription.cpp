/*
 * Sends a new guild description and reports it to the callback given at opening. OnConfirm starts
 * the request as a detached task, and the latch inherited from the base form admits one at a time.
 * An empty text only flashes the placeholder.
 */
#include "guild/Edit/GuildUpdateDescription.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "guild/GuildBackendApi.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildUpdateDescription::OnShow(std::function<void(const std::string&)> callback) {
  gameObject().SetActive(true);
  ClearInput();
  _callback = std::move(callback);
}

void GuildUpdateDescription::OnConfirm() {
  if (InFlight() || (btnConfirm && !btnConfirm->interactable())) return;
  engine::Forget(Confirm());
}

engine::Task<void> GuildUpdateDescription::Confirm() {
  const std::string text = InputText();
  if (text.empty()) {
    co_await FlashPlaceholder();
    co_return;
  }
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  // The form can be destroyed while the request is out; self is tested before members are touched
  // again.
  engine::Ref<GuildUpdateDescription> self(this);
  if (btnConfirm) btnConfirm->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildUpdateGuildInfo("", text, "", std::nullopt);
  if (!self) co_return;
  if (btnConfirm) btnConfirm->SetInteractable(true);
  if (!ok) {
    engine::Debug::LogError("Some thing error");
    co_return;
  }
  if (_callback) _callback(text);
}

}  // namespace OrvaneTeam
