/*
 * Turns the time since the last claim into previewed coins, gems, meat and hammers, plus the
 * hourly rates. PreviewNow gathers the server configuration, journey level, claim time and UTC
 * clock and passes them to Calculate, which works only on its arguments. The draws come from one
 * generator seeded by the claim time and are taken in a fixed order, so equal inputs give equal
 * rewards. Awake registers the component with IdleExt and OnDestroy withdraws it.
 */
#include "home/Idle/IdleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "backend/Records/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Idle/IdleExt.h"

namespace OrvaneTeam {
namespace {

// The configuration comes from the server: an amount past the 32-bit range stays at its end instead of
// overflowing the conversion.
int32_t ToInt(double value) {
  // NaN compares false with both bounds, so clamp would pass it through, and converting it to an
  // integer is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

ServerItem CurrencyItem(const char* configId, int32_t amount) {
  ServerItem item;
  item.type = ServerItemType::currency;
  item.configId = configId;
  item.amount = amount;
  return item;
}

}  // namespace

SubtractiveRandom IdleSystem::GetSeededRandom(engine::DateTime lastClaim) {
  // The division brings a large tick count down towards the 32-bit range of a seed. Claim times
  // with the same quotient share a seed and so the same sequence.
  return SubtractiveRandom(static_cast<int32_t>(lastClaim.Ticks() / std::numeric_limits<int32_t>::max()));
}

IdleSystem::Preview IdleSystem::Calculate(const GameIdleRewardConfig* config, int32_t journeyLevel,
                                          engine::DateTime lastClaim, engine::DateTime now) {
  Preview preview;
  if (config == nullptr) return preview;
  const double elapsedMinutes = (now - lastClaim).TotalMinutes();
  SubtractiveRandom random = GetSeededRandom(lastClaim);
  const auto L = static_cast<float>(journeyLevel);
  const IdleRewardItemConfig noReward;
  const IdleRewardItemConfig& goldCfg = config->goldReward ? *config->goldReward : noReward;
  // This is the hourly coin rate: 10 per stage at level 5 with a base of 100 gives 150.
  preview.gold = ToInt(goldCfg.rewardPerStageMin * journeyLevel + goldCfg.baseReward);

  // Minutes are rounded up before whole steps are counted, so 9.2 minutes become 10 and count as
  // one step, while 25 minutes count as two. The cap of 720 minutes gives at most 72 steps.
  const float minutes = std::min(std::ceil(static_cast<float>(elapsedMinutes)), MAX_HOURS * 60.0f);
  const float steps = std::floor(minutes / UPDATE_INTERVAL_MINUTES);
  // The factor is ten minutes as a part of an hour: 3 steps give 0.5 hours, and at 150 coins an
  // hour that is 75 coins.
  const float hours = steps * 0.16666667f;

  const int32_t coins = ToInt(hours * static_cast<float>(preview.gold));
  if (coins > 0) preview.rewards.push_back(CurrencyItem("coin", coins));

  const std::pair<const char*, const std::optional<IdleRewardItemConfig>*> drawn[] = {
      {"gem", &config->gemReward}, {"meat", &config->meatReward}, {"hammer", &config->hammerReward}};
  // The order of this list is part of the result, because each draw advances the shared generator;
  // reordering the entries would change the previewed amounts.
  for (const auto& [configId, entry] : drawn) {
    const IdleRewardItemConfig& cfg = *entry ? **entry : noReward;
    // The range is widened to whole numbers: 0.5 hours at level 5 with 0.1 to 0.5 per stage spans
    // 0.25 to 1.25, so the draw runs from 0 to 2.
    const int32_t low = ToInt(std::floor(hours * (L * static_cast<float>(cfg.rewardPerStageMin))));
    const int32_t high = ToInt(std::ceil(hours * (L * static_cast<float>(cfg.rewardPerStageMax))));
    // A currency that cannot reach 1 is left out and takes no draw. One that passes may still draw
    // 0 and is then listed with that amount.
    if (high < 1) continue;
    // A configuration with its minimum above its maximum draws between the two bounds.
    const int32_t from = std::min(low, high);
    const int32_t to = std::max(low, high);
    // Next excludes its upper bound, so 1 is added to make the maximum reachable, except where the
    // addition would overflow.
    const int32_t upper = to == std::numeric_limits<int32_t>::max() ? to : to + 1;
    preview.rewards.push_back(CurrencyItem(configId, random.Next(from, upper)));
  }

  const IdleRewardItemConfig& gemCfg = config->gemReward ? *config->gemReward : noReward;
  // The gem range is per hour and does not depend on the elapsed time, unlike the drawn amount
  // above.
  preview.minDiamond = ToInt(std::floor(L * static_cast<float>(gemCfg.rewardPerStageMin)));
  preview.maxDiamond = ToInt(std::ceil(L * static_cast<float>(gemCfg.rewardPerStageMax)));
  return preview;
}

engine::DateTime IdleSystem::LastClaimTime() {
  const auto& state = PlayerData::storageData;
  // The minimum date makes the elapsed time far longer than the cap, so a player without a record
  // sees the full 12 hours.
  if (!state || !state->userStateOfflineReward) return engine::DateTime::MinValue();
  return state->userStateOfflineReward->lastUpdateTime();
}

IdleSystem::Preview IdleSystem::PreviewNow() {
  const auto& server = ConfigData::ServerConfig;
  const GameIdleRewardConfig* config = server && server->gameIdleReward ? &*server->gameIdleReward : nullptr;
  const int32_t level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 0;
  return Calculate(config, level, LastClaimTime(), engine::DateTime::UtcNow());
}

std::vector<ServerItem> IdleSystem::CaculationRewrad(int32_t& minDiamond, int32_t& maxDiamond, int32_t& gold) const {
  Preview preview = PreviewNow();
  minDiamond = preview.minDiamond;
  maxDiamond = preview.maxDiamond;
  gold = preview.gold;
  // A member of a local object is not moved implicitly on return, so std::move is what avoids
  // copying the list.
  return std::move(preview.rewards);
}

IdleSystem* IdleSystem::CreateInScene() {
  if (IdleExt::IdleSystem) return IdleExt::IdleSystem.get();
  // The shared reference is not set here; that is left to the component's Awake.
  return engine::GameObject::Create("IdleSystem")->AddComponent<IdleSystem>();
}

void IdleSystem::Awake() { IdleExt::IdleSystem = this; }

void IdleSystem::OnDestroy() {
  // The comparison keeps an older instance from clearing the registration of a newer one when it
  // is destroyed later.
  if (IdleExt::IdleSystem.get() == this) IdleExt::IdleSystem = nullptr;
}

}  // namespace OrvaneTeam
