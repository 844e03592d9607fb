#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/Records/UserRecords.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Text;
class CancellationTokenSource;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The linked wallet's address, or the invitation to link one through the server's web page, then a poll of
// the wallet information every 2 s until an address shows up or the panel is hidden.
class WalletInfoPanel : public Panel {
 public:
  engine::Ref<engine::Text> txtInfo;
  engine::Ref<ButtonBase> btnConnect, btnCopy;
  std::string _walletAddress;
  bool _isWatching = false;
  std::shared_ptr<engine::CancellationTokenSource> _cts;

  static constexpr const char* kInvitation = "You haven't connected any wallet yet. Connect now?";
  static constexpr const char* kAddressPrefix = "Wallet ID: ";
  static constexpr int kPollMilliseconds = 2000;

  void Start() override;
  void OnDisable() override;

  void InitData(const std::optional<UserWalletInfo>& info);
  void OnClickConnect();
  engine::Task<void> ConnectWallet();
  void OnClickCopy();
  engine::Task<void> StartWatchingForChanges();
  void StopWatchingForChanges();

  // The connect answer's data text as a record; none when it does not parse.
  static std::optional<ConnectWalletData> ParseConnectData(const std::string& text);
  // The futurepass address of a record, empty when there is none.
  static std::string FuturepassAddress(const UserWalletInfo& info);
};

}  // namespace OrvaneTeam
