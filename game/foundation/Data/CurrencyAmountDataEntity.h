/*
 * Pairs a currency with a 32-bit amount and an unbounded one, both 0 by default.
 */
#pragma once
#include <cstdint>

#include "foundation/Currency/Currency.h"
#include "foundation/Data/CurrencyId.h"

namespace OrvaneTeam {

struct CurrencyAmountDataEntity {
  CurrencyId currency_id = CurrencyId::coin;
  int32_t fixed_income_amount = 0;
  Currency currency_base_amount;
};

}  // namespace OrvaneTeam
