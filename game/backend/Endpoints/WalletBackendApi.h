#pragma once
#include <optional>
#include <string>
#include <utility>

#include "backend/Records/UserRecords.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

class WalletBackendApi {
 public:
  static engine::Task<std::pair<bool, std::optional<UserWalletInfo>>> GetWalletInfo();
  // The reply's data text: the JSON of a ConnectWalletData, parsed by the wallet panel.
  static engine::Task<std::pair<bool, std::optional<std::string>>> ConnectWallet();
};

}  // namespace OrvaneTeam
