#pragma once
#include <cstdint>

#include "foundation/Data/CurrencyAmountDataEntity.h"
#include "foundation/Data/PlayerStorageDataEntity.h"

namespace OrvaneTeam {

// Single wallet entries of a player state, found by id; a missing entry makes a change do nothing.
class PlayerResourceExts {
 public:
  static Currency GetCurrency(const PlayerStorageDataEntity& state, CurrencyId id);
  static void SetCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount);
  static void AddCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount);
  // A negative amount is taken only when the entry holds at least its absolute value.
  static void AddCurrency(PlayerStorageDataEntity& state, CurrencyId id, int32_t amount);
  static void AddCurrency(PlayerStorageDataEntity& state, const CurrencyAmountDataEntity& record);
  static bool ConsumeCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount);
  static bool ConsumeCurrency(PlayerStorageDataEntity& state, const CurrencyAmountDataEntity& record);
};

}  // namespace OrvaneTeam
