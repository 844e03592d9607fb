/*
 * Opens the guild-founding form with its confirm button set by the gem balance, then handles the
 * confirm tap. Confirming checks the balance and the name, sends the creation request and, when a
 * guild record comes back, replaces the form with the guild hub. The wallet on the device changes
 * after the server's success, so a failed request costs no gems here.
 */
#include "guild/GuildCreate.h"

#include "engine/core/GameObject.h"
#include "guild/GuildBackendApi.h"
#include "guild/MenuGuildPanel.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildCreate::OnShow() {
  gameObject().SetActive(true);
  if (btnConfirmRename) btnConfirmRename->SetInteractable(CurrencyExt::IsEnough(CurrencyId::gem, kPrice, false));
  ClearInput();
}

void GuildCreate::OnConfirm() {
  if (!InFlight()) engine::Forget(Confirm());
}

engine::Task<void> GuildCreate::Confirm() {
  if (!CurrencyExt::IsEnough(CurrencyId::gem, kPrice, true)) co_return;
  const std::string name = InputText();
  if (name.empty()) {
    co_await FlashPlaceholder();
    co_return;
  }
  // The hold stays in scope until the coroutine ends, so it spans the request and goes with
  // whichever return is taken.
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  if (btnConfirmRename) btnConfirmRename->SetInteractable(false);
  const auto [ok, guild] = co_await GuildBackendApi::GuildCreate(name, "des");
  if (btnConfirmRename) btnConfirmRename->SetInteractable(true);
  if (!ok) co_return;
  // The server took the price: the wallet on the device follows, or it would show gems the player no longer has.
  CurrencyExt::Spent(CurrencyId::gem, kPrice);
  if (!guild) co_return;
  gameObject().SetActive(false);
  MenuGuildPanel::Open(guild, ShowType::DissmissCurrent);
}

}  // namespace OrvaneTeam
