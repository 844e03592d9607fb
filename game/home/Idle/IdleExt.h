#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "items/ServerItem.h"

namespace OrvaneTeam {

class IdleSystem;

// The static way to the home scene's IdleSystem.
class IdleExt {
 public:
  static engine::Ref<IdleSystem> IdleSystem;

  // The idle preview; without a registered system the same stateless arithmetic runs here, so the tutorial's
  // check never depends on where the component sits in the scene.
  static std::vector<ServerItem> CaculationReward(int32_t& minDiamond, int32_t& maxDiamond, int32_t& gold);
};

}  // namespace OrvaneTeam
