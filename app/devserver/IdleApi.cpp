/*
 * Turns time away and spent energy into currency. ClaimIdle measures the time since the stored
 * lastUpdateTime, has Steps turn it into ten-minute steps, and multiplies those by rates from the
 * fixtures' config and the player's journeyLevel. It then credits the player and moves
 * lastUpdateTime to the time of the call. SweepJourney swaps energy for coins at a rate that also
 * grows with journeyLevel. Both work on the shared PlayerState, so their replies list credits
 * already made.
 */
#include "devserver/IdleApi.h"

#include "devserver/RequestFields.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

// Minutes round up but steps round down: 540 seconds are 9 minutes and give 0 steps, 541 seconds
// count as 10 minutes and give 1.
long long IdleApi::Steps(long long elapsedSeconds) {
  if (elapsedSeconds <= 0) return 0;
  const long long minutes = std::min((elapsedSeconds + 59) / 60, kCapMinutes);
  return minutes / kStepMinutes;
}

Json IdleApi::ClaimIdle(const ApiCall& call) {
  Json& idle = state_.Storage()["userStateOfflineReward"];
  if (!idle.is_object()) idle = Json::object();
  const std::string since = idle.value("lastUpdateTime", "");
  // Texts this server wrote are "YYYY-MM-DDTHH:MM:SSZ"; without one the player never claimed: the full cap.
  long long elapsed = kCapMinutes * 60;
  std::tm tm{};
  if (since.size() == 20 && strptime(since.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm) != nullptr) {
    const auto from = std::chrono::system_clock::from_time_t(timegm(&tm));
    elapsed = std::chrono::duration_cast<std::chrono::seconds>(call.now - from).count();
  }
  // Six steps make an hour, so the full cap of 72 steps gives 12 hours.
  const double hours = static_cast<double>(Steps(elapsed)) / 6.0;
  const long long level = state_.Storage().value("journeyLevel", 1LL);
  const Json& config = state_.fixtures.init.contains("config") ? state_.fixtures.init["config"] : Json::object();
  const Json& idleConfig = config.contains("gameIdleReward") ? config["gameIdleReward"] : Json::object();
  auto entry = [&](const char* key) { return idleConfig.contains(key) ? idleConfig[key] : Json::object(); };
  Json rewards = Json::array();
  auto pay = [&](const char* currency, double amount) {
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined. Amounts below 1 are neither credited nor listed.
    const auto whole = static_cast<long long>(std::clamp(std::floor(amount), 0.0, 2147483647.0));
    if (whole <= 0) return;
    state_.Credit(currency, whole);
    rewards.push_back(state_.CurrencyItem(currency, whole));
  };
  const Json gold = entry("goldReward");
  // The hourly rate loses its fraction before the hours apply: 1.5 per level at level 3 plus a
  // base of 10 is 14.5, taken as 14, so half an hour pays 7.
  pay("coin", hours * std::trunc(gold.value("rewardPerStageMin", 0.0) * level + gold.value("baseReward", 0.0)));
  const std::pair<const char*, const char*> ranged[] = {
      {"gem", "gemReward"}, {"meat", "meatReward"}, {"hammer", "hammerReward"}};
  for (const auto& [currency, key] : ranged) {
    const Json cfg = entry(key);
    const double low = std::min(cfg.value("rewardPerStageMin", 0.0), cfg.value("rewardPerStageMax", 0.0));
    pay(currency, hours * level * low);
  }
  // The clock restarts even when nothing was paid, so minutes short of a step are not carried
  // over.
  idle["lastUpdateTime"] = wire::IsoUtc(call.now);
  state_.changed = true;
  Json data = Json::object();
  data["rewards"] = std::move(rewards);
  data["lastUpdateTime"] = idle["lastUpdateTime"];
  return wire::Success(std::move(data));
}

Json IdleApi::SweepJourney(const ApiCall& call) {
  const long long times = RequireInt(call.input, "timeSweep", 1, 10);
  // Energy goes first, so if Spend throws, no coins have been credited. At level 3, 4 sweeps cost
  // 20 energy and pay 1200 coins.
  state_.Spend("energy", kEnergyPerSweep * times);
  const long long coins = 100 * state_.Storage().value("journeyLevel", 1LL) * times;
  state_.Credit("coin", coins);
  Json items = Json::array();
  items.push_back(state_.CurrencyItem("coin", coins));
  return wire::Success(std::move(items), "Sweep done");
}

}  // namespace pallowin::devserver
