/*
 * Reads and changes wallet entries by scanning state.currencies for an id. The writing methods
 * share Find and change nothing when the id has no entry, so entries must exist first;
 * InitPlayerCurrencies adds them. The overloads that take a record unpack its id and amount and
 * forward to the matching method.
 */
#include "foundation/Data/PlayerResourceExts.h"

namespace OrvaneTeam {

namespace {
// The result points into the list, so it must not be used after an entry is added or removed.
PlayerCurrency* Find(PlayerStorageDataEntity& state, CurrencyId id) {
  for (auto& entry : state.currencies)
    if (entry.id == id) return &entry;
  return nullptr;
}
}  // namespace

Currency PlayerResourceExts::GetCurrency(const PlayerStorageDataEntity& state, CurrencyId id) {
  for (const auto& entry : state.currencies)
    if (entry.id == id) return entry.amount;
  return Currency();
}

void PlayerResourceExts::SetCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount) {
  if (auto* entry = Find(state, id)) entry->amount = amount;
}

void PlayerResourceExts::AddCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount) {
  if (auto* entry = Find(state, id)) entry->amount = entry->amount + amount;
}

void PlayerResourceExts::AddCurrency(PlayerStorageDataEntity& state, CurrencyId id, int32_t amount) {
  auto* entry = Find(state, id);
  if (!entry || amount == 0) return;
  if (amount > 0) {
    entry->amount = entry->amount + amount;
    return;
  }
  // Widened to 64 bits before negating, since the opposite of -2147483648 does not fit in 32 bits.
  // With 50 held, -50 leaves 0 and -51 changes nothing.
  const Currency cost = -Currency(static_cast<int64_t>(amount));
  if (entry->amount >= cost) entry->amount = entry->amount - cost;
}

void PlayerResourceExts::AddCurrency(PlayerStorageDataEntity& state, const CurrencyAmountDataEntity& record) {
  AddCurrency(state, record.currency_id, record.currency_base_amount);
}

bool PlayerResourceExts::ConsumeCurrency(PlayerStorageDataEntity& state, CurrencyId id, const Currency& amount) {
  auto* entry = Find(state, id);
  // A missing entry fails even for a zero amount, and a failure leaves the wallet as it was.
  if (!entry || entry->amount < amount) return false;
  entry->amount = entry->amount - amount;
  return true;
}

bool PlayerResourceExts::ConsumeCurrency(PlayerStorageDataEntity& state, const CurrencyAmountDataEntity& record) {
  return ConsumeCurrency(state, record.currency_id, record.currency_base_amount);
}

}  // namespace OrvaneTeam
