#pragma once
#include <string>
#include <vector>

#include "foundation/Data/CurrencyId.h"

namespace Tessmor {

// Price rates of building and upgrading constructions, from the construction-price campaign.
class ABCampaignConstructPrice {
 public:
  enum class EConstructType { BuildCoin = 0, UpgradeCoin = 1, UpgradeGem = 2 };

  static constexpr float DEFAULT_RATE = 1.0f;

  // The two construction slots whose coin prices the campaign leaves alone (a setting).
  static const std::vector<std::string>& IGNORE_SLOTS();
  static void SetIgnoreSlots(std::vector<std::string> slots);

  static float GetBuildRate(const std::string& slotID, OrvaneTeam::CurrencyId currencyID, bool contructOrUpgrade);
};

}  // namespace Tessmor
