#include "home/Account/MintPanel.h"

#include "engine/ui/Button.h"
#include "guild/GuildBackendApi.h"
#include "home/Account/AccountMessage.h"
#include "home/Account/AccountText.h"

namespace OrvaneTeam {

void MintPanel::Awake() {
  Panel::Awake();
  engine::Ref<MintPanel> self(this);
  if (btnGo) btnGo->onClick().AddListener([self] {
    if (self) self->OnBtnGoClick();
  });
}

void MintPanel::Show(const std::any& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  Forget(FetchUrl());
}

engine::Task<void> MintPanel::FetchUrl() {
  ++fetches_;
  // A reply without an address empties it; a request that fails before any reply keeps the last one.
  std::optional<std::string> url = co_await GuildBackendApi::GetUrlWebMint();
  if (url) urlWebMint = std::move(*url);
}

void MintPanel::OnBtnGoClick() {
  if (urlWebMint.empty()) {
    AccountMessage::Show(kNoLinkMessage);
    return;
  }
  AccountText::OpenServerUrl(urlWebMint, "Mint page");
}

}  // namespace OrvaneTeam
