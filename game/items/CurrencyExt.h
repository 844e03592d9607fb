#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/Currency/Currency.h"
#include "foundation/Data/CurrencyId.h"

namespace OrvaneTeam {

// The game-wide wallet over the live player state's currencies. Its changes are local mirrors that the next
// server answer overwrites; it never writes the save file.
class CurrencyExt {
 public:
  using CurrencyChangeDelegated = engine::Event<>;
  // Raised after every Spent, Earn and SetCurrency.
  static CurrencyChangeDelegated onCurrencyChanged;

  // Opens the not-enough-currency popup on the given option (MaterialJumpType number) with the caller's close
  // action. Installed by the UI shell; without it a short balance only answers false.
  using NotEnoughHandler = std::function<void(int materialJumpType, std::function<void()> onClose)>;
  static NotEnoughHandler notEnoughHandler;

  // The popup option for a currency: gem 1, meat 2, hammer 3, anything else Gold 0.
  static int MaterialJumpTypeFor(CurrencyId currencyId);

  // The amount as a 32-bit integer, clamped to its range; 0 without an entry.
  static int32_t Amount(CurrencyId currencyId);
  static bool IsEnough(CurrencyId currencyId, int32_t price, bool showNotEnoughPanel = false,
                       std::function<void()> action = nullptr);
  static void Spent(CurrencyId currencyId, int32_t price);
  static void Earn(CurrencyId currencyId, int32_t amount);
  static void SetCurrency(CurrencyId currencyId, int32_t amount);
  // The exact amount, whatever its size (the server's balances are 64-bit).
  static void SetCurrency(CurrencyId currencyId, const Currency& amount);
  // Gem, coin, meat and hammer in that order, one change event each; the balances are kept exact.
  template <class Wrapper>
  static void SetCurrency(const Wrapper& listCurrency) {
    SetCurrency(CurrencyId::gem, Currency(listCurrency.gem));
    SetCurrency(CurrencyId::coin, Currency(listCurrency.coin));
    SetCurrency(CurrencyId::meat, Currency(listCurrency.meat));
    SetCurrency(CurrencyId::hammer, Currency(listCurrency.hammer));
  }
  // 999, 1.5k, 2M, 1.25B.
  static std::string ToStringAmount(int32_t amount);
};

}  // namespace OrvaneTeam
