#pragma once
#include <cstdint>

#include "engine/json/Json.h"

// The four balances as the server sends them (coin, gem, meat, hammer: CurrencyId 0 to 3). Read as 64-bit
// integers: a balance past 32 bits is a value, not an unreadable reply.
struct CurrenciesWrapper {
  int64_t coin = 0;
  int64_t gem = 0;
  int64_t meat = 0;
  int64_t hammer = 0;
  bool operator==(const CurrenciesWrapper&) const = default;
};
ENGINE_JSON(CurrenciesWrapper, coin, gem, meat, hammer)
