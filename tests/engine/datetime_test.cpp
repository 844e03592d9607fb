/*
 * Checks dates, time spans and their text forms down to the single tick, of which there are
 * 10,000,000 in a second. Instants are compared by ticks alone, so the tests look at the kind
 * separately where it matters. The local offset and the clock are shared static settings that some
 * tests replace, and the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/StaticRegistry.h"
#include "engine/time/DateTime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

class DateTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::StaticRegistry::ResetAll(); }
};

TEST_F(DateTimeTest, CalendarFieldsAcrossLeapYearsAndTheRangeEnds) {
  const DateTime leap(2024, 2, 29, 23, 59, 58, 999, DateTimeKind::Utc);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 23);
  EXPECT_EQ(leap.Millisecond(), 999);
  // The 31 days of January and the 29th of February make day 60.
  EXPECT_EQ(leap.DayOfYear(), 60);
  EXPECT_EQ(leap.DayOfWeek(), engine::DayOfWeek::Thursday);
  // Two seconds after 23:59:58.999 is 00:00:00.999 on 1 March.
  EXPECT_EQ(leap.AddSeconds(2).Month(), 3);
  EXPECT_EQ(leap.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime(1900, 3, 1).AddDays(-1).Day(), 28) << "1900 is not a leap year";
  EXPECT_EQ(DateTime::MinValue().DayOfWeek(), engine::DayOfWeek::Monday);
  EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31T23:59:59.9999999");
  // February has no 31st, so the day is lowered to the last one of the month.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  // Fifteen months are one year and three months, and going back three months from March crosses
  // into December of the year before.
  EXPECT_EQ(DateTime(2024, 3, 15).AddMonths(-15), DateTime(2022, 12, 15));
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
}

TEST_F(DateTimeTest, ArithmeticAndComparisonUseTicksOnly) {
  const DateTime a(2024, 5, 1, 8, 0, 0, DateTimeKind::Utc);
  // The 25.5 hours split into 1 day, 1 hour and 30 minutes. Days, Hours and Minutes return these
  // parts, while TotalHours returns the whole span.
  const DateTime b = a.AddHours(25.5);
  const TimeSpan d = b - a;
  EXPECT_DOUBLE_EQ(d.TotalHours(), 25.5);
  EXPECT_EQ(d.Days(), 1);
  EXPECT_EQ(d.Hours(), 1);
  EXPECT_EQ(d.Minutes(), 30);
  // Minus 25.5 hours is cut towards zero and gives -1 day, where flooring would give -2.
  EXPECT_EQ((a - b).Days(), -1);
  EXPECT_EQ(a + d, b);
  EXPECT_EQ(b.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime(2024, 5, 1, 8, 0, 0, DateTimeKind::Local), a) << "kinds are ignored by comparison";
  EXPECT_LT(a, b);
  EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3'000'000) << "doubles round to the nearest tick";
  EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
  EXPECT_EQ(TimeSpan::FromMilliseconds(-1500).Seconds(), -1);
}

TEST_F(DateTimeTest, LocalConversionsFollowTheOffsetSettingAndClampAtTheEnds) {
  // Both parts carry the minus sign because they are added up: five and a half hours behind UTC.
  // So 03:00 UTC becomes 21:30 on the previous day.
  engine::DateTime::SetLocalOffset(TimeSpan(-5, -30, 0));
  const DateTime utc(2024, 1, 1, 3, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local, DateTime(2023, 12, 31, 21, 30, 0));
  EXPECT_EQ(local.ToString(), "2023-12-31T21:30:00-05:30");
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime(), DateTime(2024, 1, 1, 5, 30, 0)) << "unspecified counts as local";
  // Five and a half hours before the first instant would be a negative tick count, so the result
  // stays at zero.
  EXPECT_EQ(DateTime::MinValue().ToLocalTime().Ticks(), 0);
  engine::StaticRegistry::ResetAll();
  EXPECT_EQ(utc.ToLocalTime().ToString(), "2024-01-01T03:00:00+00:00");
}

TEST_F(DateTimeTest, ParsesIsoTextWithAndWithoutZones) {
  engine::DateTime::SetLocalOffset(TimeSpan(1, 0, 0));
  struct Case {
    const char* text;
    bool ok;
    int64_t ticksFromMidnight;  // of 2024-05-01 (local for offsets)
    DateTimeKind kind;
  };
  constexpr int64_t h = TimeSpan::TicksPerHour;
  // A time with an offset is turned into local time, which is one hour ahead of UTC here:
  // 08:00+03:00 is 05:00 UTC and 06:00 local, and 08:00-0100 is 09:00 UTC and 10:00 local. Digits
  // after the seventh are cut and not rounded, so .123456789 gives 1,234,567 ticks.
  const Case cases[] = {
      {"2024-05-01T08:15:30Z", true, 8 * h + 15 * TimeSpan::TicksPerMinute + 30 * TimeSpan::TicksPerSecond,
       DateTimeKind::Utc},
      {"2024-05-01T08:00:00.1234567Z", true, 8 * h + 1'234'567, DateTimeKind::Utc},
      {"2024-05-01T08:00:00.123456789Z", true, 8 * h + 1'234'567, DateTimeKind::Utc},
      {"2024-05-01T08:00:00.5", true, 8 * h + 5'000'000, DateTimeKind::Unspecified},
      {"2024-05-01T08:00:00+03:00", true, 6 * h, DateTimeKind::Local},
      {"2024-05-01T08:00:00-0100", true, 10 * h, DateTimeKind::Local},
      {"2024-05-01 08:00", true, 8 * h, DateTimeKind::Unspecified},
      {"2024-05-01", true, 0, DateTimeKind::Unspecified},
      {"2024-05-01T24:00:00", false, 0, {}},
      {"2024-02-30T00:00:00", false, 0, {}},
      {"2024-05-01T08:00:00.Z", false, 0, {}},
      {"2024-05-01T08:00:00+3", false, 0, {}},
      {"2024-5-1", false, 0, {}},
      {"", false, 0, {}},
      {"2024-05-01T08:00:00Zjunk", false, 0, {}},
  };
  const int64_t midnight = DateTime(2024, 5, 1).Ticks();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A value that no case yields, so the check below can tell that a failed parse left the output
    // alone.
    DateTime out = DateTime::MaxValue();
    ASSERT_EQ(DateTime::TryParse(c.text, out), c.ok);
    if (!c.ok) {
      EXPECT_EQ(out, DateTime::MaxValue());
      continue;
    }
    EXPECT_EQ(out.Ticks() - midnight, c.ticksFromMidnight);
    EXPECT_EQ(out.Kind(), c.kind);
  }
  // Near the ends of the range the conversion clamps instead of failing.
  DateTime edge;
  // In UTC this is 23:30 on the day before the range begins, yet the local result is inside it.
  // Clamping the UTC value on the way would give 01:00 instead of 00:30.
  ASSERT_TRUE(DateTime::TryParse("0001-01-01T00:30:00+01:00", edge));
  EXPECT_EQ(edge, DateTime(1, 1, 1, 0, 30, 0)) << "same offset as the local zone: same clock time";
  ASSERT_TRUE(DateTime::TryParse("0001-01-01T00:30:00+03:00", edge));
  EXPECT_EQ(edge, DateTime::MinValue());
  // This is 02:30 UTC on the following day and 03:30 local, both past the end of the range.
  ASSERT_TRUE(DateTime::TryParse("9999-12-31T23:30:00-03:00", edge));
  EXPECT_EQ(edge, DateTime::MaxValue());
}

TEST_F(DateTimeTest, TheClockIsInjectableAndUnixHelpersAreExact) {
  DateTime now(2030, 6, 1, 12, 0, 0, DateTimeKind::Utc);
  // The clock refers to the local variable, so changing that variable moves the time. It must not
  // be read after this test ends, which the reset below ensures.
  DateTime::SetClock([&] { return now; });
  EXPECT_EQ(DateTime::UtcNow(), now);
  now = now.AddDays(3);
  EXPECT_EQ(DateTime::UtcNow().Day(), 4);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);

  EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).ToUnixTimeSeconds(), 1);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1714551330500).ToString(), "2024-05-01T08:15:30.5Z");
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(-1).ToUnixTimeMilliseconds(), -1000);
  // Half a second before the epoch is -0.5 s, which floors to -1, while cutting would give 0.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixTimeSeconds(), -1) << "floored";

  engine::StaticRegistry::ResetAll();
  EXPECT_GT(DateTime::UtcNow().Year(), 2020) << "the reset brings back the system clock";
}

TEST_F(DateTimeTest, TimeSpanText) {
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 500).ToString(), "1.02:03:04.5000000");
  EXPECT_EQ((-TimeSpan(0, 0, 90)).ToString(), "-00:01:30");
  // The 123 ticks test a fraction with leading zeros, and the default span tests zero.
  for (const TimeSpan span : {TimeSpan(1, 2, 3, 4, 500), -TimeSpan(0, 0, 90), TimeSpan(123), TimeSpan()}) {
    TimeSpan out;
    ASSERT_TRUE(TimeSpan::TryParse(span.ToString(), out)) << span.ToString();
    EXPECT_EQ(out, span);
  }
  TimeSpan out;
  EXPECT_FALSE(TimeSpan::TryParse("12:60", out));
  EXPECT_FALSE(TimeSpan::TryParse("x", out));
}

}  // namespace
