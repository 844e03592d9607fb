#pragma once
#include <cstdint>

#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// One reward line of the reward popup: a reward kind and a whole amount.
struct RewardInfo {
  RewardType rewardType = RewardType::Exp;
  int32_t amount = 0;

  RewardInfo() = default;
  RewardInfo(RewardType type, int32_t value) : rewardType(type), amount(value) {}
  bool operator==(const RewardInfo&) const = default;
};

}  // namespace OrvaneTeam
