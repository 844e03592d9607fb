/*
 * Describes the JSON shape of the currency list; CurrencyDataLoader copies each entry into
 * GameData::listCurrencies under its id.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Data/CurrencyId.h"

namespace OrvaneTeam {

struct CurrencyDataEntity {
  // A default-constructed entry has the id coin, not an invalid one.
  CurrencyId id = CurrencyId::coin;
  std::string name;
  std::string description;
  std::string small_icon;
  std::string big_icon;
  bool operator==(const CurrencyDataEntity&) const = default;
};
ENGINE_JSON(CurrencyDataEntity, id, name, description, small_icon, big_icon)

// The content "CurrencyConfig".
struct CurrencyJsonDataEntity {
  std::vector<CurrencyDataEntity> currencies;
};
ENGINE_JSON(CurrencyJsonDataEntity, currencies)

}  // namespace OrvaneTeam
