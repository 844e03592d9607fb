/*
 * Reads and changes the wallet entries in the live player state and formats amounts for display.
 * Reads go through Entry and treat a missing entry as an empty balance, while changes go through
 * EntryOrNew, which creates it. Each change writes the balance first and then raises
 * onCurrencyChanged, so listeners read the new amount.
 */
#include "items/CurrencyExt.h"

#include <fmt/format.h>

#include <limits>

#include "engine/core/StaticRegistry.h"
#include "foundation/Data/PlayerData.h"

namespace OrvaneTeam {

CurrencyExt::CurrencyChangeDelegated CurrencyExt::onCurrencyChanged;
CurrencyExt::NotEnoughHandler CurrencyExt::notEnoughHandler;

namespace {

// Clears the listeners and the handler together, as both are statics that would otherwise outlive
// the screens behind them.
engine::StaticResetHook resetHook{[] {
  CurrencyExt::onCurrencyChanged.Clear();
  CurrencyExt::notEnoughHandler = nullptr;
}};

// The first entry with the id wins. The pointer leads into the state's own list, so use it at
// once: adding an entry may move the others.
PlayerCurrency* Entry(CurrencyId id) {
  auto& state = PlayerData::storageData;
  if (!state) return nullptr;
  for (auto& entry : state->currencies)
    if (entry.id == id) return &entry;
  return nullptr;
}

// Rewards are not lost when the wallet lacks the entry: it is added.
PlayerCurrency& EntryOrNew(CurrencyId id) {
  if (PlayerCurrency* entry = Entry(id)) return *entry;
  if (!PlayerData::storageData) PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  return PlayerData::storageData->currencies.emplace_back(PlayerCurrency{id, Currency()});
}

// "0.##": at most two decimals, no trailing zeros, no group separator.
std::string TwoDecimals(double value) {
  // 1.5 goes from "1.50" to "1.5", and 2 from "2.00" through "2." to "2". The point stops the
  // stripping, so "100.00" keeps its whole zeros.
  std::string text = fmt::format("{:.2f}", value);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

int CurrencyExt::MaterialJumpTypeFor(CurrencyId currencyId) {
  switch (currencyId) {
    case CurrencyId::gem: return 1;
    case CurrencyId::meat: return 2;
    case CurrencyId::hammer: return 3;
    default: return 0;
  }
}

int32_t CurrencyExt::Amount(CurrencyId currencyId) {
  const PlayerCurrency* entry = Entry(currencyId);
  if (!entry) return 0;
  const Currency& amount = entry->amount;
  // Both limits are checked before the conversion, so the narrowing cast below cannot overflow.
  if (amount > Currency(static_cast<int64_t>(std::numeric_limits<int32_t>::max())))
    return std::numeric_limits<int32_t>::max();
  if (amount < Currency(static_cast<int64_t>(std::numeric_limits<int32_t>::min())))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::stoll(amount.ToString()));
}

bool CurrencyExt::IsEnough(CurrencyId currencyId, int32_t price, bool showNotEnoughPanel, std::function<void()> action) {
  const PlayerCurrency* entry = Entry(currencyId);
  const Currency amount = entry ? entry->amount : Currency();
  if (amount >= Currency(price)) return true;
  // The action is handed over only here; with enough money, or without a handler, it is not
  // called.
  if (showNotEnoughPanel && notEnoughHandler) notEnoughHandler(MaterialJumpTypeFor(currencyId), std::move(action));
  return false;
}

void CurrencyExt::Spent(CurrencyId currencyId, int32_t price) {
  auto& entry = EntryOrNew(currencyId);
  // The balance is not checked here; IsEnough is the separate test.
  entry.amount = entry.amount - price;
  onCurrencyChanged.Invoke();
}

void CurrencyExt::Earn(CurrencyId currencyId, int32_t amount) {
  auto& entry = EntryOrNew(currencyId);
  entry.amount = entry.amount + amount;
  onCurrencyChanged.Invoke();
}

void CurrencyExt::SetCurrency(CurrencyId currencyId, int32_t amount) { SetCurrency(currencyId, Currency(amount)); }

void CurrencyExt::SetCurrency(CurrencyId currencyId, const Currency& amount) {
  EntryOrNew(currencyId).amount = amount;
  onCurrencyChanged.Invoke();
}

std::string CurrencyExt::ToStringAmount(int32_t amount) {
  // Negative amounts also end here and are printed in full.
  if (amount <= 999) return std::to_string(amount);
  if (amount <= 999'999) return TwoDecimals(amount / 1'000.0) + "k";
  if (amount <= 999'999'999) return TwoDecimals(amount / 1'000'000.0) + "M";
  return TwoDecimals(amount / 1'000'000'000.0) + "B";
}

}  // namespace OrvaneTeam
