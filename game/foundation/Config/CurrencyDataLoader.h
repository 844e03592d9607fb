#pragma once
#include "foundation/Data/IDataLoader.h"

namespace OrvaneTeam {

// Fills GameData::listCurrencies from "CurrencyConfig", in the content's order (first entry of an id wins).
class CurrencyDataLoader : public IDataLoader {
 public:
  engine::Task<void> LoadData() override;
};

}  // namespace OrvaneTeam
