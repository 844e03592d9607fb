// Roman numerals, stat and power texts, time spans, shuffle and luck rolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/testing/Harness.h"
#include "foundation/Utils/DecimalText.h"
#include "foundation/Utils/GameUtils.h"
#include "foundation/Utils/NumberFormatter.h"
#include "foundation/Utils/TimeUtils.h"

namespace {

using namespace OrvaneTeam;

TEST(InfraUtils, RomanNumerals) {
  // Zero and negative numbers give an empty text. 1994 splits into M, CM, XC and IV. No numeral
  // above M is used, so 4000 simply repeats it.
  const std::pair<int, const char*> cases[] = {{0, ""},    {-5, ""},    {1, "I"},          {4, "IV"},
                                               {9, "IX"},  {14, "XIV"}, {40, "XL"},        {1994, "MCMXCIV"},
                                               {3999, "MMMCMXCIX"}, {4000, "MMMM"}};
  for (const auto& [num, text] : cases) EXPECT_EQ(GameUtils::ToRoman(num), text) << num;
}

// Values under 1000, negatives included, stay plain. The suffix is chosen before rounding, so
// 999999 becomes 999.999 and then 1000.0K instead of moving up to 1.0M.
TEST(InfraUtils, StatValuesUseOneDecimalRoundedHalfAwayFromZero) {
  const std::pair<int, const char*> cases[] = {
      {999, "999"},        {-5000, "-5000"},     {1000, "1.0K"},      {1550, "1.6K"},      {1250, "1.3K"},
      {1150, "1.2K"},  // read to 15 digits first, so the double just below 1.15 still rounds up
      {999999, "1000.0K"}, {1000000, "1.0M"},    {2500000, "2.5M"},   {999999999, "1000.0M"},
      {1000000000, "1.0B"}, {2147483647, "2.1B"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GameUtils::ToStatValue(value), text) << value;
}

TEST(InfraUtils, DecimalTextRoundsFifteenDigitsHalfAwayFromZero) {
  EXPECT_EQ(DecimalText::Fixed(0.05, 1), "0.1");
  EXPECT_EQ(DecimalText::Fixed(2.675, 2), "2.68");  // 2.67499999... as a double
  // Nine whole digits must come out in full, with no exponent and no grouping.
  EXPECT_EQ(DecimalText::Fixed(123456789.0, 1), "123456789.0");
  EXPECT_EQ(DecimalText::Fixed(0.0, 1), "0.0");
  EXPECT_EQ(DecimalText::Fixed(0.25, 1), "0.3");   // an exact half goes away from zero
  EXPECT_EQ(DecimalText::Fixed(-0.25, 1), "-0.3");
  EXPECT_EQ(DecimalText::Fixed(-0.01, 1), "0.0");  // no "-0.0"
  // The carry runs through the decimal point and adds a digit.
  EXPECT_EQ(DecimalText::Fixed(9.96, 1), "10.0");
  // For Trimmed the second argument is an upper limit: it rounds to that many decimals and then
  // drops trailing zeros, so 1.999 goes to 2.00 and then 2.
  EXPECT_EQ(DecimalText::Trimmed(1.0, 2), "1");
  EXPECT_EQ(DecimalText::Trimmed(1.5, 2), "1.5");
  EXPECT_EQ(DecimalText::Trimmed(1.999, 2), "2");
  EXPECT_EQ(DecimalText::Trimmed(2.345678, 2), "2.35");
}

TEST(InfraUtils, PowerTextsUseTheSuffixTable) {
  engine::testing::Harness h;
  // Set explicitly so that the result does not depend on a table loaded from content.
  NumberFormatter::SetConfig(NumberSuffixs{});  // the code defaults: K, M, B, T
  // Up to two decimals are kept: 2345678 / 1000000 = 2.345678 gives 2.35M. 999999 rounds to 1000K
  // without changing suffix, and numbers beyond the last threshold keep growing in T.
  const std::pair<std::int64_t, const char*> cases[] = {
      {999, "999"},         {1000, "1K"},          {1234, "1.23K"}, {1500, "1.5K"},          {2345678, "2.35M"},
      {999999, "1000K"},    {-5000, "-5000"},      {0, "0"},        {1000000000000, "1T"},
      {5000000000000000, "5000T"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(NumberFormatter::Format(number), text) << number;

  // A table that is set but empty differs from nullopt, which makes the formatter look for one in
  // the content.
  NumberFormatter::SetConfig(NumberSuffixs{{}});
  EXPECT_EQ(NumberFormatter::Format(123456), "123456");  // an empty table leaves numbers plain
}

TEST(InfraUtils, PowerTableLoadsFromContentOnceAndAMissingTableLeavesNumbersPlain) {
  engine::testing::Harness h;
  // The content root is shared beyond this test, so it is kept here and put back at the end.
  const auto savedRoot = engine::ContentStore::Root();
  const auto root = h.dataPath() / "content";
  std::filesystem::create_directories(root / "text");
  std::ofstream(root / "text" / "NumberSuffixs.json")
      << R"({"suffixes":[{"threshold":100,"suffix":"h"},{"threshold":10000,"suffix":"w"}]})";
  engine::ContentStore::SetRoot(root);
  // Drops the current table, so the next Format call reads one from the root set just above.
  NumberFormatter::SetConfig(std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(99), "99");
  // The highest threshold not above the number is used as divisor: 150 / 100 = 1.5h, and 25000 /
  // 10000 = 2.5w.
  EXPECT_EQ(NumberFormatter::Format(150), "1.5h");
  EXPECT_EQ(NumberFormatter::Format(25000), "2.5w");

  // The second call checks that a failed lookup is remembered too: two formats, one warning.
  engine::ContentStore::SetRoot(h.dataPath() / "nothing");
  NumberFormatter::SetConfig(std::nullopt);
  EXPECT_EQ(NumberFormatter::Format(25000), "25000");
  EXPECT_EQ(NumberFormatter::Format(25000), "25000");
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 1);  // looked for once, not per call
  engine::ContentStore::SetRoot(savedRoot);
}

TEST(InfraUtils, TimeSpansAsDaysHoursOrHoursMinutes) {
  using engine::TimeSpan;
  // From 24 hours on the text shows days and hours and cuts the minutes off, so 2 days, 5 hours
  // and 59 minutes is 2d5h. For a negative span both parts carry the sign: -90 minutes is -1h-30m.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromMinutes(45), "0h45m"},
      {TimeSpan::FromMinutes(3 * 60 + 25), "3h25m"},
      {TimeSpan::FromMinutes(23 * 60 + 59), "23h59m"},
      {TimeSpan::FromHours(24), "1d0h"},
      {TimeSpan::FromMinutes(2 * 24 * 60 + 5 * 60 + 59), "2d5h"},
      {TimeSpan::FromMinutes(-90), "-1h-30m"},
      {TimeSpan(), "0h0m"},
  };
  for (const auto& [span, text] : cases) EXPECT_EQ(TimeUtils::ParseTimeSpanToString(span), text) << text;
}

TEST(InfraUtils, ShuffleKeepsTheItemsAndLuckRollsFollowTheChances) {
  engine::testing::Harness h;
  // Lists of no items and of one item are the edge cases where there is nothing to swap.
  std::vector<int> empty;
  GameUtils::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{7};
  GameUtils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  std::vector<int> list(50);
  for (int i = 0; i < 50; ++i) list[static_cast<size_t>(i)] = i;
  std::vector<int> shuffled = list;
  GameUtils::Shuffle(shuffled);
  // A shuffle may in theory return the original order, but with 50 distinct items the chance is 1
  // in 50 factorial. Sorting afterwards shows that no item was lost or doubled.
  EXPECT_NE(shuffled, list);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);

  // Chances of 1 and 0 make the outcome certain, so repeated rolls test the limits of the
  // comparison. The lucky chance comes first, then the bad one, and with both at 0 the result is
  // Normal.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(GameUtils::GetRandomLuckyType(1.0f, 0.0f), LuckyType::Lucky);
    EXPECT_EQ(GameUtils::GetRandomLuckyType(0.0f, 1.0f), LuckyType::Bad);
    EXPECT_EQ(GameUtils::GetRandomLuckyType(0.0f, 0.0f), LuckyType::Normal);
  }
}

}  // namespace
