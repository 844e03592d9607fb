#pragma once
// The unbounded signed integer under the wallet's amounts, on GMP's mpz_t (C API only, so that the C++ wrapper
// header stays out of every file that holds an amount). Interop: mpz_class(x.get_mpz_t()) copies it.
#include <gmp.h>

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/JsonCodec.h"

namespace OrvaneTeam {

class BigInteger {
 public:
  BigInteger() noexcept { mpz_init(value_); }
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  BigInteger(I v) {  // NOLINT(google-explicit-constructor): an integer is an amount
    mpz_init(value_);
    if constexpr (std::is_signed_v<I>) {
      SetSigned(static_cast<std::int64_t>(v));
    } else {
      SetUnsigned(static_cast<std::uint64_t>(v));
    }
  }
  BigInteger(const BigInteger& other) { mpz_init_set(value_, other.value_); }
  BigInteger(BigInteger&& other) noexcept;
  BigInteger& operator=(const BigInteger& other);
  BigInteger& operator=(BigInteger&& other) noexcept;
  ~BigInteger() { mpz_clear(value_); }

  // Decimal text: leading and trailing white space and one leading sign allowed; no separators, no fraction.
  static bool TryParse(std::string_view text, BigInteger& out);
  // Truncated toward zero; false (out unchanged) for NaN or an infinity.
  static bool TryFromDouble(double v, BigInteger& out);

  std::string ToString() const;
  // The nearest 64-bit float (ties to even); an infinity beyond the float range.
  double ToDouble() const;
  bool FitsInt64() const;
  // Meaningful only when FitsInt64().
  std::int64_t ToInt64() const;
  int Sign() const { return mpz_sgn(value_); }
  std::size_t Hash() const;

  BigInteger& operator+=(const BigInteger& b);
  template <std::signed_integral I>
  BigInteger& operator+=(I b) {
    return AddSigned(static_cast<std::int64_t>(b));
  }
  BigInteger& operator-=(const BigInteger& b);
  template <std::signed_integral I>
  BigInteger& operator-=(I b) {
    return SubtractSigned(static_cast<std::int64_t>(b));
  }
  BigInteger operator-() const;
  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  // Signed integers add directly; unsigned ones go through a BigInteger, so no value wraps.
  template <std::signed_integral I>
  friend BigInteger operator+(BigInteger a, I b) {
    return a += static_cast<std::int64_t>(b);
  }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  template <std::signed_integral I>
  friend BigInteger operator-(BigInteger a, I b) {
    return a -= static_cast<std::int64_t>(b);
  }

  friend bool operator==(const BigInteger& a, const BigInteger& b) { return mpz_cmp(a.value_, b.value_) == 0; }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return mpz_cmp(a.value_, b.value_) <=> 0;
  }

  mpz_srcptr get_mpz_t() const { return value_; }
  mpz_ptr get_mpz_t() { return value_; }

 private:
  BigInteger& AddSigned(std::int64_t b);
  BigInteger& SubtractSigned(std::int64_t b);
  void SetSigned(std::int64_t v);
  void SetUnsigned(std::uint64_t v);
  mpz_t value_;
};

}  // namespace OrvaneTeam

// Written as a bare JSON number of its exact digits, read from the number's exact text.
template <>
struct engine::json::NumberText<OrvaneTeam::BigInteger> {
  static std::string ToText(const OrvaneTeam::BigInteger& v) { return v.ToString(); }
  static bool FromText(std::string_view text, OrvaneTeam::BigInteger& out);
};

template <>
struct std::hash<OrvaneTeam::BigInteger> {
  std::size_t operator()(const OrvaneTeam::BigInteger& v) const noexcept { return v.Hash(); }
};
