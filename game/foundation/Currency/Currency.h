#pragma once
// The wallet's amount: a signed integer of unbounded size. Sums, differences and comparisons are exact;
// scaling by a float goes through a 64-bit float and truncates toward zero, as price curves expect.
// JSON form: {"value": <the integer as a bare number of any length>}.
#include <cstddef>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json/JsonRecord.h"
#include "foundation/Currency/BigInteger.h"

namespace OrvaneTeam {

struct Currency {
  BigInteger value;

  Currency() = default;
  Currency(const BigInteger& v) : value(v) {}  // NOLINT(google-explicit-constructor)
  Currency(BigInteger&& v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor)
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Currency(I v) : value(v) {}  // NOLINT(google-explicit-constructor)
  // Bad text (empty, not a decimal integer, group separators, a fraction) gives 0.
  explicit Currency(std::string_view v);
  explicit Currency(const char* v) : Currency(std::string_view(v == nullptr ? "" : v)) {}
  explicit Currency(const std::string& v) : Currency(std::string_view(v)) {}

  friend Currency operator+(const Currency& a, const Currency& b) { return Currency(a.value + b.value); }
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  friend Currency operator+(const Currency& a, I b) {
    if constexpr (std::is_signed_v<I>) {
      return Currency(a.value + static_cast<std::int64_t>(b));
    } else {
      return Currency(a.value + BigInteger(b));
    }
  }
  friend Currency operator-(const Currency& a, const Currency& b) { return Currency(a.value - b.value); }
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  friend Currency operator-(const Currency& a, I b) {
    if constexpr (std::is_signed_v<I>) {
      return Currency(a.value - static_cast<std::int64_t>(b));
    } else {
      return Currency(a.value - BigInteger(b));
    }
  }
  Currency operator-() const { return Currency(-value); }

  // value as the nearest double, times x, truncated toward zero. A non-finite product gives 0 (logged).
  friend Currency operator*(const Currency& a, double x);
  friend Currency operator*(const Currency& a, float x) { return a * static_cast<double>(x); }
  // value as the nearest double, divided by x, truncated toward zero. Division by zero or a non-finite
  // quotient gives 0 (logged).
  friend Currency operator/(const Currency& a, double x);
  friend Currency operator/(const Currency& a, float x) { return a / static_cast<double>(x); }

  friend bool operator==(const Currency& a, const Currency& b) { return a.value == b.value; }
  friend auto operator<=>(const Currency& a, const Currency& b) { return a.value <=> b.value; }

  bool Equals(const Currency& other) const { return value == other.value; }
  std::size_t GetHashCode() const { return value.Hash(); }

  // factor * baseExp^power, the power in 64-bit floating point.
  static Currency GetPowWithRate(const Currency& factor, float baseExp, int power);

  // Short display form: 2 to 4 leading characters and one letter per factor of 1000 (a thousands,
  // b millions, ...): 12345 -> "12a", 1234567 -> "1234a", -1234 -> "-1a"; up to four characters unchanged.
  std::string ToFomattedCurrency() const;
  std::string ToString() const { return value.ToString(); }
};

ENGINE_JSON(Currency, value)

}  // namespace OrvaneTeam

template <>
struct std::hash<OrvaneTeam::Currency> {
  std::size_t operator()(const OrvaneTeam::Currency& c) const noexcept { return c.GetHashCode(); }
};
