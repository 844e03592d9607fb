#include "guild/GuildCreate.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "guild/GuildBackendApi.h"
#include "guild/MenuGuildPanel.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {
namespace {
std::string Remaining(int count) { return fmt::format("{} Characters remaining", count); }
// The input's own count: code points, not bytes.
int CodePoints(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}
}  // namespace

void GuildCreate::Awake() {
  if (txtInputTextHolder) baseColor = txtInputTextHolder->color();
  if (inputField) {
    inputField->SetCharacterLimit(maxCharacter);
    inputField->onValueChanged().AddListener(
        engine::Delegate<const std::string&>(this, &GuildCreate::OnValueChanged));
  }
  if (btnConfirmRename) btnConfirmRename->onClick().AddListener(engine::Delegate<>(this, &GuildCreate::OnConfirm));
  if (btnCancel) btnCancel->onClick().AddListener(engine::Delegate<>(this, &GuildCreate::OnCancel));
}

void GuildCreate::OnShow() {
  gameObject().SetActive(true);
  if (btnConfirmRename) btnConfirmRename->SetInteractable(CurrencyExt::IsEnough(CurrencyId::gem, kPrice, false));
  if (inputField) inputField->SetText("");
  if (txtInfo) txtInfo->SetText(Remaining(maxCharacter));
}

void GuildCreate::OnValueChanged(const std::string& text) {
  if (txtInfo) txtInfo->SetText(Remaining(maxCharacter - CodePoints(text)));
}

void GuildCreate::OnCancel() { gameObject().SetActive(false); }

void GuildCreate::OnConfirm() { engine::Forget(Confirm()); }

engine::Task<void> GuildCreate::Confirm() {
  if (!CurrencyExt::IsEnough(CurrencyId::gem, kPrice, true)) co_return;
  const std::string name = inputField ? inputField->text() : std::string();
  if (name.empty()) {
    co_await FlashPlaceholder();
    co_return;
  }
  if (btnConfirmRename) btnConfirmRename->SetInteractable(false);
  const auto [ok, guild] = co_await GuildBackendApi::GuildCreate(name, "des");
  if (btnConfirmRename) btnConfirmRename->SetInteractable(true);
  if (!ok || !guild) co_return;
  gameObject().SetActive(false);
  MenuGuildPanel::Open(guild, ShowType::DissmissCurrent);
}

engine::Task<void> GuildCreate::FlashPlaceholder() {
  if (!txtInputTextHolder) co_return;
  txtInputTextHolder->SetColor({1, 0, 0, 1});
  co_await engine::Delay(200);
  if (txtInputTextHolder) txtInputTextHolder->SetColor(baseColor);
}

}  // namespace OrvaneTeam
