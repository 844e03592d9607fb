/*
 * Scales, parses and formats wallet amounts. Products, quotients and powers are computed as
 * doubles and pass through FromProduct, which turns the result back into an integer or, if it is
 * not finite, logs an error and yields 0.
 */
#include "foundation/Currency/Currency.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace OrvaneTeam {
namespace {

Currency FromProduct(double result, const Currency& a, char op, double x) {
  BigInteger truncated;
  if (!BigInteger::TryFromDouble(result, truncated)) {
    engine::Debug::LogError(fmt::format("Currency: {} {} {} has no finite result; the amount is 0",
                                        a.ToString(), op, x));
    return Currency();
  }
  return Currency(std::move(truncated));
}

}  // namespace

Currency::Currency(std::string_view v) {
  BigInteger parsed;
  if (BigInteger::TryParse(v, parsed)) value = std::move(parsed);
}

// Beyond 2^53 a double cannot hold every integer, so low digits may change even when x is 1.
Currency operator*(const Currency& a, double x) { return FromProduct(a.value.ToDouble() * x, a, '*', x); }

Currency operator/(const Currency& a, double x) {
  if (x == 0.0) {
    engine::Debug::LogError(fmt::format("Currency: {} / 0 has no finite result; the amount is 0", a.ToString()));
    return Currency();
  }
  return FromProduct(a.value.ToDouble() / x, a, '/', x);
}

Currency Currency::GetPowWithRate(const Currency& factor, float baseExp, int power) {
  // A power too large for a double becomes infinity, which the multiplication logs and turns into
  // 0.
  return factor * std::pow(static_cast<double>(baseExp), power);
}

std::string Currency::ToFomattedCurrency() const {
  std::string text = value.ToString();
  const std::size_t n = text.size();
  if (n < 5) return text;
  // Leaves 2 to 4 characters in front, a minus sign included: 12345 has n = 5, so a = 1 and head =
  // 2; eight digits give a = 2 and head = 2.
  const std::size_t a = (n - 2) / 3;
  const std::size_t head = n - 3 * a;
  // a = 1..25 is one letter a..y; beyond that the letters go on as spreadsheet columns (z, aa, ab, ...).
  std::string suffix;
  // Subtracting 1 first is needed because these letters have no zero: a = 27 yields 'a', then k =
  // 1 yields another, giving "aa".
  for (std::size_t k = a; k > 0; k = (k - 1) / 26) suffix.insert(suffix.begin(), static_cast<char>('a' + (k - 1) % 26));
  return text.substr(0, head) + suffix;
}

}  // namespace OrvaneTeam
