#pragma once
#include <cstdint>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// The four currencies; the member names are the text ids of currencies in server records.
enum class CurrencyId : int16_t { coin = 0, gem = 1, meat = 2, hammer = 3 };
ENGINE_ENUM(CurrencyId, coin, gem, meat, hammer)

}  // namespace OrvaneTeam
