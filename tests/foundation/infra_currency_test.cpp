// The wallet's amount: exact integer arithmetic, float scaling through a double, display text, JSON form.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/testing/Harness.h"
#include "foundation/Currency/Currency.h"

namespace {

using OrvaneTeam::BigInteger;
using OrvaneTeam::Currency;

// Passes through decimal text, so the tests that use it also rely on Currency's parsing being
// exact for long numbers.
Currency FromMpz(const mpz_class& v) { return Currency(v.get_str()); }
// Copies the amount into GMP's own class, so expected values can be computed without Currency's
// operators.
mpz_class ToMpz(const Currency& c) { return mpz_class(c.value.get_mpz_t()); }

// The length counts the sign. Up to four characters stay as they are; beyond that, three digits
// are dropped per letter until at most four characters are left. "12345678" loses six digits and
// becomes "12b", and "-1234" has five characters, so it becomes "-1a".
TEST(InfraCurrency, FormattedTextKeepsTwoToFourLeadingCharactersAndOneLetterPerThousand) {
  struct Case {
    std::string value;
    std::string text;
  };
  // Digits are cut, not rounded: 99999 gives "99a". The long rows cross the end of the alphabet:
  // 79 digits drop 25 groups for "y", 80 drop 26 for "z", and 83 drop 27, which continues with
  // "aa".
  const Case cases[] = {
      {"0", "0"},           {"9999", "9999"},         {"10000", "10a"},     {"12345", "12a"},
      {"99999", "99a"},     {"123456", "123a"},       {"1234567", "1234a"}, {"12345678", "12b"},
      {"1234567890", "1234b"}, {"10000000000", "10c"}, {"-12345", "-12a"},  {"-1234", "-1a"},
      {"-999", "-999"},     {std::string(79, '9'), "9999y"}, {"1" + std::string(78, '0'), "1000y"},
      {std::string(80, '9'), "99z"}, {"1" + std::string(82, '0'), "10aa"}, {std::string(83, '1'), "11aa"},
  };
  for (const auto& c : cases) {
    // Shortened because some values run to 83 digits.
    SCOPED_TRACE(c.value.substr(0, 20));
    EXPECT_EQ(Currency(c.value).ToFomattedCurrency(), c.text);
  }
}

TEST(InfraCurrency, SumsAndDifferencesAreExactBeyond64Bits) {
  const mpz_class twoTo70 = mpz_class(1) << 70;
  const Currency balance = FromMpz(twoTo70);
  const Currency afterWinAndSpend = balance + Currency(5) - Currency(5);
  EXPECT_EQ(afterWinAndSpend, balance);
  EXPECT_EQ(ToMpz(afterWinAndSpend), twoTo70);
  // The same sum through the plain 64-bit operands instead of a second Currency.
  EXPECT_EQ(ToMpz(balance + std::int64_t{5} - std::int64_t{5}), twoTo70);
  EXPECT_EQ(ToMpz(-balance), -twoTo70);
  EXPECT_EQ(ToMpz(Currency(3) - Currency(10)), -7);
  // The extreme 64-bit addends take the unsigned paths of GMP correctly.
  EXPECT_EQ(ToMpz(Currency(0) + std::numeric_limits<std::int64_t>::min()),
            mpz_class(std::to_string(std::numeric_limits<std::int64_t>::min())));
  // The result is 2^63, one more than a signed 64-bit integer can hold, so negating the operand in
  // its own type would overflow.
  EXPECT_EQ(ToMpz(Currency(0) - std::numeric_limits<std::int64_t>::min()), mpz_class("9223372036854775808"));
  // The carry leaves 64 bits: 2^64 - 1 plus 1 is 2^64, not 0.
  EXPECT_EQ(ToMpz(Currency(std::numeric_limits<std::uint64_t>::max()) + 1u), mpz_class(1) << 64);
  // An unsigned operand larger than the amount gives a negative result instead of wrapping around.
  EXPECT_EQ(ToMpz(Currency(0) - std::size_t{3}), -3);
  // Copies are independent.
  Currency copy = balance;
  copy.value += 1;
  EXPECT_NE(copy, balance);
}

// Surrounding whitespace, one sign and leading zeros are accepted. Anything else makes the whole
// text count as 0; no leading part is kept, so "1.5" gives 0 and not 1.
TEST(InfraCurrency, ParsingAcceptsOnlyPlainDecimalIntegers) {
  struct Case {
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {" 42 ", "42"}, {"\t-42\n", "-42"}, {"+7", "7"},    {"4,200", "0"}, {"", "0"},    {"   ", "0"},
      {"1.5", "0"},   {"1e3", "0"},       {"--1", "0"},   {"+-1", "0"},   {"4 2", "0"}, {"abc", "0"},
      {"-", "0"},     {"007", "7"},       {"123456789012345678901234567890", "123456789012345678901234567890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Currency(c.text).ToString(), c.value);
  }
  // The cast selects the text constructor; a null pointer then gives 0, as a text without a number
  // does.
  EXPECT_EQ(Currency(static_cast<const char*>(nullptr)), Currency(0));
}

TEST(InfraCurrency, FloatOperatorsGoThroughTheNearestDoubleAndTruncateTowardZero) {
  EXPECT_EQ(Currency(100) * 1.5, Currency(150));
  EXPECT_EQ(Currency(7) * 0.5, Currency(3));
  // -3.5 becomes -3; rounding down would give -4.
  EXPECT_EQ(Currency(-7) * 0.5, Currency(-3));
  EXPECT_EQ(Currency(7) * 0.5f, Currency(3));
  EXPECT_EQ(Currency(10) / 4.0f, Currency(2));
  EXPECT_EQ(Currency(-10) / 4.0f, Currency(-2));
  // 100 x 1.5 x 1.5 = 225: the rate is applied as a power, not once per call.
  EXPECT_EQ(Currency::GetPowWithRate(Currency(100), 1.5f, 2), Currency(225));
  // The float factor is widened exactly: 0.1f is slightly above 0.1.
  EXPECT_EQ(Currency(1000000000) * 0.1f, Currency(100000001));

  // Above 2^53 the amount passes through a double: 2^54 + 3 is nearest to 2^54 + 4 (not truncated to 2^54).
  const mpz_class big = (mpz_class(1) << 54) + 3;
  // Doubles just above 2^54 lie 4 apart, so the candidates are 2^54 and 2^54 + 4, and 3 is closer
  // to the second.
  EXPECT_EQ(ToMpz(FromMpz(big) * 1.0), (mpz_class(1) << 54) + 4);
  const mpz_class huge = (mpz_class(1) << 70) + 1;
  // Here doubles lie 2^18 apart, so the added 1 disappears.
  EXPECT_EQ(ToMpz(FromMpz(huge) * 1.0), mpz_class(1) << 70);
  // Rounding carries into a new bit: 2^64 - 1 becomes 2^64.
  EXPECT_EQ(ToMpz(FromMpz((mpz_class(1) << 64) - 1) * 1.0), mpz_class(1) << 64);
  EXPECT_DOUBLE_EQ(Currency(-12345).value.ToDouble(), -12345.0);
}

TEST(InfraCurrency, DivisionByZeroAndNonFiniteResultsGiveZeroAndLogAnError) {
  // Must exist before the results are computed, since the errors are logged while the array below
  // is being filled.
  engine::testing::Harness h;
  const Currency tooBig("1" + std::string(400, '0'));  // beyond the double range
  struct Case {
    const char* what;
    Currency result;
  };
  const Case cases[] = {
      {"divide by zero", Currency(10) / 0.0f},
      {"divide by minus zero", Currency(10) / -0.0f},
      {"zero by zero", Currency(0) / 0.0f},
      {"times infinity", Currency(10) * std::numeric_limits<double>::infinity()},
      {"times NaN", Currency(10) * std::numeric_limits<float>::quiet_NaN()},
      {"beyond the double range", tooBig * 1.0},
      {"overflowing product", Currency(std::numeric_limits<std::int64_t>::max()) * 1e308},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, Currency(0));
  }
  // One error per row in total; the comparisons in the loop add none.
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), static_cast<int>(std::size(cases)));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "has no finite result"));
}

TEST(InfraCurrency, ComparisonsEqualityAndHashAreExact) {
  // These are 2^70 and 2^70 + 1, which round to the same double. A comparison or hash that went
  // through a double could not tell them apart.
  const Currency a("1180591620717411303424");
  const Currency b("1180591620717411303425");
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_LE(a, a);
  EXPECT_GE(b, a);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.Equals(Currency("1180591620717411303424")));
  // Equal amounts held in separate objects must hash alike, or the set below would keep both
  // copies.
  EXPECT_EQ(a.GetHashCode(), Currency("1180591620717411303424").GetHashCode());
  EXPECT_LT(Currency(-5), Currency(0));
  EXPECT_GE(Currency(100), 100);
  std::unordered_set<Currency> set{a, Currency("1180591620717411303424"), b};
  EXPECT_EQ(set.size(), 2u);
}

TEST(InfraCurrency, JsonIsAnObjectWithTheExactIntegerAsABareNumber) {
  const Currency twoTo70("1180591620717411303424");
  auto written = engine::json::Serialize(twoTo70);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(written.text, R"({"value":1180591620717411303424})");
  auto read = engine::json::Parse<Currency>(written.text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.value, twoTo70);
  EXPECT_EQ(engine::json::Serialize(Currency(-1500)).text, R"({"value":-1500})");
  EXPECT_EQ(engine::json::Serialize(Currency()).text, R"({"value":0})");

  // Only integers: a fraction or an exponent is refused rather than rounded.
  EXPECT_FALSE(engine::json::Parse<Currency>(R"({"value":1.5})").ok);
  // 1e3 is a whole number, yet it is refused for its notation.
  EXPECT_FALSE(engine::json::Parse<Currency>(R"({"value":1e3})").ok);
  EXPECT_FALSE(engine::json::Parse<Currency>(R"({"value":"15"})").ok);
  // A missing key is no error: the amount keeps its default of 0, unlike a key with a value of the
  // wrong form.
  auto missing = engine::json::Parse<Currency>(R"({})");
  ASSERT_TRUE(missing.ok);
  EXPECT_EQ(missing.value, Currency(0));
}

}  // namespace
