/*
 * Picks the rate for a construction's price from the currency, the action and the slot.
 * GetBuildRate first turns currency and action into a price type, then checks the slot against a
 * replaceable ignore list, and only then reads the rate through ABService, so the result follows
 * remote values once they are activated. The ignore list is shared static state, which a static
 * reset puts back to its two default slots.
 */
#include "backend/ABTest/ABCampaignConstructPrice.h"

#include <algorithm>
#include <optional>

#include "backend/ABTest/ABKey.h"
#include "backend/ABTest/ABService.h"
#include "engine/core/StaticRegistry.h"

namespace Tessmor {
namespace {

std::vector<std::string> DefaultIgnoreSlots() { return {"construct_slot_castle", "construct_slot_townhall"}; }

std::vector<std::string>& IgnoreSlots() {
  static std::vector<std::string> slots = DefaultIgnoreSlots();
  return slots;
}
const engine::StaticResetHook kResetHook{[] { IgnoreSlots() = DefaultIgnoreSlots(); }};

using Type = ABCampaignConstructPrice::EConstructType;

// Building with gem, or using a currency other than coin and gem, has no type; GetBuildRate then
// answers 1.0 without reading the configuration.
std::optional<Type> ConstructType(OrvaneTeam::CurrencyId currency, bool build) {
  if (build && currency == OrvaneTeam::CurrencyId::coin) return Type::BuildCoin;
  if (!build && currency == OrvaneTeam::CurrencyId::coin) return Type::UpgradeCoin;
  if (!build && currency == OrvaneTeam::CurrencyId::gem) return Type::UpgradeGem;
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& ABCampaignConstructPrice::IGNORE_SLOTS() { return IgnoreSlots(); }
void ABCampaignConstructPrice::SetIgnoreSlots(std::vector<std::string> slots) { IgnoreSlots() = std::move(slots); }

float ABCampaignConstructPrice::GetBuildRate(const std::string& slotID, OrvaneTeam::CurrencyId currencyID,
                                             bool contructOrUpgrade) {
  const std::optional<Type> type = ConstructType(currencyID, contructOrUpgrade);
  if (!type) return DEFAULT_RATE;
  const auto& ignored = IgnoreSlots();
  // An ignored slot loses only the coin rates: upgrading construct_slot_castle with coin gives
  // 1.0, while upgrading it with gem still gives the configured gem rate.
  if (std::find(ignored.begin(), ignored.end(), slotID) != ignored.end()) {
    return *type == Type::UpgradeGem ? ABService::GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_GEM)
                                     : DEFAULT_RATE;
  }
  switch (*type) {
    case Type::BuildCoin: return ABService::GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_BUILD_COIN);
    case Type::UpgradeCoin: return ABService::GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_COIN);
    case Type::UpgradeGem: return ABService::GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_GEM);
  }
  return DEFAULT_RATE;
}

}  // namespace Tessmor
