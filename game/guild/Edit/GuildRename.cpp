#include "guild/Edit/GuildRename.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "guild/GuildBackendApi.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildRename::OnShow(std::function<void(const std::string&)> callback) {
  gameObject().SetActive(true);
  if (btnConfirmRename) btnConfirmRename->SetInteractable(CurrencyExt::IsEnough(CurrencyId::gem, kPrice, false));
  ClearInput();
  _callback = std::move(callback);
}

void GuildRename::OnConfirm() {
  // One rename in flight: the button is off until the answer.
  if (InFlight() || (btnConfirmRename && !btnConfirmRename->interactable())) return;
  engine::Forget(Confirm());
}

engine::Task<void> GuildRename::Confirm() {
  if (!CurrencyExt::IsEnough(CurrencyId::gem, kPrice, true)) co_return;
  const std::string name = InputText();
  if (name.empty()) {
    co_await FlashPlaceholder();
    co_return;
  }
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  engine::Ref<GuildRename> self(this);
  if (btnConfirmRename) btnConfirmRename->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildUpdateGuildInfo(name, "", "", std::nullopt);
  // The server took the price: the wallet on the device follows, even when the form is gone.
  if (ok) CurrencyExt::Spent(CurrencyId::gem, kPrice);
  if (!self) co_return;
  if (!ok) {
    if (btnConfirmRename) btnConfirmRename->SetInteractable(true);
    engine::Debug::LogError("Some thing error");
    co_return;
  }
  if (_callback) _callback(name);
  gameObject().SetActive(false);
}

}  // namespace OrvaneTeam
