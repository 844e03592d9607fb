/*
 * Loads the currency content and copies its entries into the shared currency table; on a load
 * error the table stays as it was.
 */
#include "foundation/Config/CurrencyDataLoader.h"

#include "foundation/Config/GameData.h"
#include "foundation/Loaders/DataLoader.h"

namespace OrvaneTeam {

engine::Task<void> CurrencyDataLoader::LoadData() {
  auto info = co_await DataLoader::LoadAndParseJson<CurrencyJsonDataEntity>("CurrencyConfig", true);
  if (!info.ErrorMessage.empty()) co_return;
  for (auto& entry : info.ResultData.currencies) GameData::listCurrencies.try_emplace(entry.id, entry);
}

}  // namespace OrvaneTeam
