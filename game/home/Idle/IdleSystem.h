#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "home/Idle/SubtractiveRandom.h"
#include "items/ServerItem.h"

struct GameIdleRewardConfig;

namespace OrvaneTeam {

// The client's preview of the idle rewards: 10-minute steps since the last claim, at most 12 hours, scaled by
// the journey level. The server decides what a claim pays. The draws are seeded by the last claim time, so the
// preview repeats its numbers within one claim period. One instance lives in the home scene and registers
// itself with IdleExt.
class IdleSystem : public engine::Behaviour {
 public:
  static constexpr int UPDATE_INTERVAL_MINUTES = 10;
  static constexpr int MAX_HOURS = 12;

  struct Preview {
    std::vector<ServerItem> rewards;
    int32_t minDiamond = 0;
    int32_t maxDiamond = 0;
    int32_t gold = 0;
  };

  // The preview from the player state, the server configuration and the current UTC time.
  std::vector<ServerItem> CaculationRewrad(int32_t& minDiamond, int32_t& maxDiamond, int32_t& gold) const;

  // The same from the player state, the configuration and the clock; what IdleExt falls back to.
  static Preview PreviewNow();
  // The preview's arithmetic on explicit inputs. No configuration gives an empty preview with rates of 0.
  static Preview Calculate(const GameIdleRewardConfig* config, int32_t journeyLevel, engine::DateTime lastClaim,
                           engine::DateTime now);
  // Seeded by the claim time's ticks / 2147483647.
  static SubtractiveRandom GetSeededRandom(engine::DateTime lastClaim);
  // The last claim time of the player state; the minimum date when there is no record (never claimed).
  static engine::DateTime LastClaimTime();

  // A scene object carrying the home scene's one IdleSystem, unless one is already registered.
  static IdleSystem* CreateInScene();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace OrvaneTeam
