/*
 * Shows the linked wallet's address or an invitation to link one. Connecting asks the server for a
 * page address, opens that page and then polls the wallet information until an entry arrives,
 * which goes through InitData just as the first answer does. Disabling the panel cancels the poll
 * through the shared cancellation source.
 */
#include "home/Account/WalletInfoPanel.h"

#include "backend/Endpoints/WalletBackendApi.h"
#include "engine/log/Debug.h"
#include "engine/services/Platform.h"
#include "engine/ui/Text.h"
#include "foundation/Parsers/JsonParser.h"
#include "home/Account/AccountText.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {
namespace {
bool HasEntries(const UserWalletInfo& info) { return info.walletAddress && !info.walletAddress->empty(); }
}  // namespace

std::optional<ConnectWalletData> WalletInfoPanel::ParseConnectData(const std::string& text) {
  JsonParser parser;
  ConnectWalletData data;
  if (!parser.TryParse(text, data)) return std::nullopt;
  return data;
}

// Returns the first futurepass entry in list order; an absent list and a list of other wallet
// types both give an empty string.
std::string WalletInfoPanel::FuturepassAddress(const UserWalletInfo& info) {
  if (!info.walletAddress) return "";
  for (const auto& [type, address] : *info.walletAddress)
    if (type == EWalletType::futurepass) return address;
  return "";
}

void WalletInfoPanel::Start() {
  Panel::Start();
  engine::Ref<WalletInfoPanel> self(this);
  if (btnConnect) btnConnect->onClick().AddListener([self] {
    if (self) self->OnClickConnect();
  });
  if (btnCopy) btnCopy->onClick().AddListener([self] {
    if (self) self->OnClickCopy();
  });
}

void WalletInfoPanel::OnDisable() { StopWatchingForChanges(); }

// No record leaves the panel as it is. The buttons depend on whether the list has an entry of any
// type, while the text depends on a futurepass address, which is kept between calls.
void WalletInfoPanel::InitData(const std::optional<UserWalletInfo>& info) {
  if (!info) return;
  const bool linked = HasEntries(*info);
  if (linked) {
    for (const auto& [type, address] : *info->walletAddress)
      if (type == EWalletType::futurepass) _walletAddress = address;
  }
  if (txtInfo) txtInfo->SetText(_walletAddress.empty() ? kInvitation : kAddressPrefix + _walletAddress);
  if (btnConnect) btnConnect->gameObject().SetActive(!linked);
  if (btnCopy) btnCopy->gameObject().SetActive(linked);
}

void WalletInfoPanel::OnClickConnect() { Forget(ConnectWallet()); }

engine::Task<void> WalletInfoPanel::ConnectWallet() {
  auto [ok, text] = co_await WalletBackendApi::ConnectWallet();
  if (!ok) {
    engine::Debug::LogError("LoadWalletInfo: Some thing error");
    co_return;
  }
  const auto data = text ? ParseConnectData(*text) : std::nullopt;
  if (!data || data->url.empty()) co_return;
  // Polling starts only once the page was opened, since without it the player has no way to link a
  // wallet from here.
  if (!AccountText::OpenServerUrl(data->url, "Wallet connection page")) co_return;
  co_await StartWatchingForChanges();
}

void WalletInfoPanel::OnClickCopy() {
  engine::Platform::SetClipboard(_walletAddress);
  engine::Debug::Log("Copied: " + _walletAddress);
}

engine::Task<void> WalletInfoPanel::StartWatchingForChanges() {
  // Allows one poll at a time, so repeated connect clicks do not stack up server requests.
  if (_isWatching) co_return;
  _isWatching = true;
  auto cts = std::make_shared<engine::CancellationTokenSource>();
  _cts = cts;
  const engine::CancellationToken token = cts->Token();
  try {
    while (!token.IsCancellationRequested()) {
      // Asks at once and waits afterwards, so a wallet that is already linked shows without the
      // 2000 ms delay. A failed or empty answer just leads to the next round.
      auto [ok, info] = co_await WalletBackendApi::GetWalletInfo();
      if (ok && info && HasEntries(*info)) {
        InitData(info);
        break;
      }
      co_await engine::Delay(kPollMilliseconds, token);
    }
  } catch (const engine::OperationCanceledException&) {
    engine::Debug::Log("Watching for changes WalletInfo is Cancelled");
  }
  _isWatching = false;
  // Drops the source only if it is still the one this run made, so a newer one would survive.
  if (_cts == cts) _cts.reset();
}

void WalletInfoPanel::StopWatchingForChanges() {
  if (_cts && !_cts->IsCancellationRequested()) _cts->Cancel();
}

}  // namespace OrvaneTeam
