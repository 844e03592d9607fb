/*
 * Wraps a GMP integer of any size with text, double and 64-bit conversions, and reads it from JSON
 * numbers. The Try functions return false and leave the output as it was when they refuse the
 * input. JSON text passes a stricter check first and then goes through the same TryParse.
 */
#include "foundation/Currency/BigInteger.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

static_assert(GMP_LIMB_BITS == 64, "the double conversion reads one 64-bit limb");

namespace OrvaneTeam {
namespace {

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Decimal digits with at most one leading sign, nothing else.
bool IsDecimalInteger(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

static_assert(sizeof(long) == sizeof(std::int64_t), "mpz_set_si and mpz_set_ui take 64-bit longs here");

void BigInteger::SetSigned(std::int64_t v) { mpz_set_si(value_, static_cast<long>(v)); }

void BigInteger::SetUnsigned(std::uint64_t v) { mpz_set_ui(value_, static_cast<unsigned long>(v)); }

// The source is left as a valid zero, since the new value is initialised before the swap.
BigInteger::BigInteger(BigInteger&& other) noexcept {
  mpz_init(value_);
  mpz_swap(value_, other.value_);
}

BigInteger& BigInteger::operator=(const BigInteger& other) {
  if (this != &other) mpz_set(value_, other.value_);
  return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept {
  // Here the source gets this object's old value, not zero.
  if (this != &other) mpz_swap(value_, other.value_);
  return *this;
}

// For example, " +42 " is trimmed, checked, stripped of its plus and read as 42, while "-", "+-5"
// and "4 2" are refused. The plus has to go because mpz_set_str does not accept one.
bool BigInteger::TryParse(std::string_view text, BigInteger& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (!IsDecimalInteger(text)) return false;
  if (text.front() == '+') text.remove_prefix(1);
  std::string digits(text);
  BigInteger parsed;
  if (mpz_set_str(parsed.value_, digits.c_str(), 10) != 0) return false;
  out = std::move(parsed);
  return true;
}

bool BigInteger::TryFromDouble(double v, BigInteger& out) {
  // An infinity or NaN has no integer value and must not reach mpz_set_d.
  if (!std::isfinite(v)) return false;
  mpz_set_d(out.value_, v);  // truncates toward zero
  return true;
}

std::string BigInteger::ToString() const {
  // Leaves room for the digits, a minus sign and the terminator; the digit count can be one too
  // large, so the text is cut at the terminator below.
  std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value_);
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

double BigInteger::ToDouble() const {
  // mpz_get_d truncates; round to nearest instead: keep the top 64 bits, fold every lower bit into a sticky
  // bit, and let the hardware round that 64-bit value to 53 bits.
  const std::size_t bits = mpz_sizeinbase(value_, 2);
  if (Sign() == 0) return 0.0;
  if (bits <= 64) {
    const double magnitude = static_cast<double>(static_cast<std::uint64_t>(mpz_getlimbn(value_, 0)));
    return Sign() < 0 ? -magnitude : magnitude;
  }
  const std::size_t shift = bits - 64;
  mpz_t top;
  mpz_init(top);
  mpz_tdiv_q_2exp(top, value_, shift);
  std::uint64_t head = static_cast<std::uint64_t>(mpz_getlimbn(top, 0));
  mpz_clear(top);
  // Example: 2^64 + 2^11 + 1 has 65 bits, so shift is 1 and head is 2^63 + 2^10, exactly halfway
  // between two doubles. Without the sticky bit it would round to 2^63; with it, it rounds up to
  // 2^63 + 2^11, which scales to 2^64 + 2^12, the nearest double.
  if (mpz_scan1(value_, 0) < shift) head |= 1;  // some discarded bit is set
  // The cap keeps the shift within int; an exponent that large gives infinity anyway.
  const double magnitude = std::ldexp(static_cast<double>(head), static_cast<int>(std::min<std::size_t>(shift, 1 << 20)));
  return Sign() < 0 ? -magnitude : magnitude;
}

bool BigInteger::FitsInt64() const { return mpz_fits_slong_p(value_) != 0; }

// Exact only when FitsInt64 is true; mpz_get_si gives no sign that a value was too large.
std::int64_t BigInteger::ToInt64() const { return static_cast<std::int64_t>(mpz_get_si(value_)); }

std::size_t BigInteger::Hash() const {
  // The limbs hold only the magnitude, so the sign is the seed that sets 5 and -5 apart.
  std::size_t h = std::hash<int>{}(mpz_sgn(value_));
  const std::size_t limbs = mpz_size(value_);
  for (std::size_t i = 0; i < limbs; ++i)
    h ^= std::hash<mp_limb_t>{}(mpz_getlimbn(value_, static_cast<mp_size_t>(i))) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

BigInteger& BigInteger::operator+=(const BigInteger& b) {
  mpz_add(value_, value_, b.value_);
  return *this;
}

BigInteger& BigInteger::AddSigned(std::int64_t b) {
  if (b >= 0) {
    mpz_add_ui(value_, value_, static_cast<unsigned long>(b));
  } else {
    // For b = -5 this subtracts 5. Negating as unsigned also covers the smallest int64, whose
    // magnitude 2^63 has no signed form.
    mpz_sub_ui(value_, value_, 0UL - static_cast<unsigned long>(b));
  }
  return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& b) {
  mpz_sub(value_, value_, b.value_);
  return *this;
}

BigInteger& BigInteger::SubtractSigned(std::int64_t b) {
  if (b >= 0) {
    mpz_sub_ui(value_, value_, static_cast<unsigned long>(b));
  } else {
    mpz_add_ui(value_, value_, 0UL - static_cast<unsigned long>(b));
  }
  return *this;
}

BigInteger BigInteger::operator-() const {
  BigInteger negated;
  mpz_neg(negated.value_, value_);
  return negated;
}

}  // namespace OrvaneTeam

namespace {
bool IsBlankChar(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

bool engine::json::NumberText<OrvaneTeam::BigInteger>::FromText(std::string_view text, OrvaneTeam::BigInteger& out) {
  // JSON integers only: an amount in exponent or fraction form is refused, never rounded.
  if (text.empty() || text.front() == '+') return false;
  // TryParse would trim blanks at the ends, so they are refused here first.
  for (char c : text)
    if (IsBlankChar(c)) return false;
  return OrvaneTeam::BigInteger::TryParse(text, out);
}
