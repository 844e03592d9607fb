/*
 * Does date, duration and ISO text arithmetic on a 64-bit count of 100 ns ticks, where tick 0 of a
 * DateTime is 0001-01-01 00:00. Calendar fields go in through DateToDays and TimeToTicks, and
 * GetDate is the way back that the field getters, AddMonths and ToString use. The current time
 * comes from one replaceable clock, and local time is UTC plus one settable offset; both are
 * process-wide and are put back by the reset hook. Constructors and arithmetic throw when out of
 * range, zone conversions clamp, and the parsers return false.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {

// Days before each month, with a 13th entry that closes December. Month m starts at [m - 1] and
// its length is [m] - [m - 1]: March is 90 - 59 = 31.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Each cycle counts its leap days: 400 * 365 + 97, 100 * 365 + 24 and 4 * 365 + 1. A century is
// one day short of 25 four-year groups.
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

DateTime SystemUtcNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  // The system clock counts from the Unix epoch, so the ticks are added to UnixEpochTicks.
  const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

// A function-local static is built on first use, so static initialisers elsewhere can reach it in
// any order. An empty function means the system clock.
std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock;
  return clock;
}

TimeSpan& Offset() {
  static TimeSpan offset;
  return offset;
}

const StaticResetHook kResetHook{[] {
  Clock() = nullptr;
  Offset() = TimeSpan();
}};

int64_t DoubleToTicks(double value, int64_t scale) {
  const double ticks = std::round(value * static_cast<double>(scale));
  // Written as a negated range test so that NaN, which fails both comparisons, throws too. The
  // bounds lie just inside int64, which keeps the cast below defined.
  if (!(ticks > -9.2e18 && ticks < 9.2e18)) throw std::out_of_range("TimeSpan overflow");
  return static_cast<int64_t>(ticks);
}

// Days since 0001-01-01, which is day 0. The y terms count the finished years and their leap days:
// for 2000-03-01, y = 1999 gives 729635 + 499 - 19 + 4 = 730119, and 60 days before March make
// 730179.
int64_t DateToDays(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) throw std::out_of_range("invalid date");
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1]) throw std::out_of_range("invalid date");
  const int64_t y = year - 1;
  return y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
}

// Second 60 is refused, so a leap second cannot be represented.
int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw std::out_of_range("invalid time");
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// Needs v in 0..99; a larger value would put a character that is not a digit in the tens place.
void Append2(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// A tiny cursor over ISO text.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool Done() const { return i >= s.size(); }
  // The '\0' at the end lets Eat and the digit tests fail there without a bounds check of their
  // own.
  char Peek() const { return Done() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  // All or nothing: the cursor and `out` change only after all `count` digits are read, so a
  // caller can try an optional digit and carry on from the same place.
  bool Digits(int count, int& out) {
    if (i + static_cast<size_t>(count) > s.size()) return false;
    int v = 0;
    for (int k = 0; k < count; ++k) {
      const char c = s[i + static_cast<size_t>(k)];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    i += static_cast<size_t>(count);
    out = v;
    return true;
  }
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

// Parts are not range-checked, they just add up: 0 days and 25 hours equal 1 day and 1 hour.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

// The factories from double round to the nearest tick and throw on overflow or NaN: 0.5 ms is 5000
// ticks.
TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(DoubleToTicks(value, TicksPerMillisecond)); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(DoubleToTicks(value, TicksPerSecond)); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(DoubleToTicks(value, TicksPerMinute)); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(DoubleToTicks(value, TicksPerHour)); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(DoubleToTicks(value, TicksPerDay)); }

std::string TimeSpan::ToString() const {
  std::string out;
  // Negated as unsigned, because the smallest int64 has no positive counterpart.
  uint64_t t = ticks_ < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  if (ticks_ < 0) out.push_back('-');
  const uint64_t days = t / TicksPerDay;
  t %= TicksPerDay;
  // Days appear only when there are some: 26 hours print as "1.02:00:00", 2 hours as "02:00:00".
  if (days > 0) out += std::to_string(days) + ".";
  Append2(out, static_cast<int>(t / TicksPerHour));
  out.push_back(':');
  Append2(out, static_cast<int>(t / TicksPerMinute % 60));
  out.push_back(':');
  Append2(out, static_cast<int>(t / TicksPerSecond % 60));
  if (const uint64_t fraction = t % TicksPerSecond; fraction != 0) {
    std::string digits = std::to_string(fraction);
    out.push_back('.');
    // Pads on the left to seven places, since the fraction counts ticks: 5000 ticks (0.5 ms) print
    // as ".0005000".
    out.append(7 - digits.size(), '0');
    out += digits;
  }
  return out;
}

// Accepts "d", "h:mm" and "d.h:mm", the last two with optional ":ss" and fraction, after an
// optional minus. `out` is written only on success.
bool TimeSpan::TryParse(std::string_view text, TimeSpan& out) {
  Cursor c{Trim(text)};
  const bool negative = c.Eat('-');
  // Leading number: days (followed by '.') or hours (followed by ':').
  int64_t first = 0;
  size_t start = c.i;
  while (!c.Done() && c.Peek() >= '0' && c.Peek() <= '9') {
    first = first * 10 + (c.Peek() - '0');
    // Tested after each digit, so a long run of digits is refused before `first` can overflow. The
    // limit is the number of whole days that fit in int64 ticks.
    if (first > 10'675'199) return false;
    ++c.i;
  }
  if (c.i == start) return false;
  int64_t days = 0;
  int64_t hours = first;
  if (c.Eat('.')) {
    days = first;
    int h = 0;
    start = c.i;
    if (!c.Digits(1, h)) return false;
    int h2 = 0;
    // The second hour digit is optional; when it is missing, Digits leaves the cursor on the ':'
    // that must follow.
    if (c.Digits(1, h2)) h = h * 10 + h2;
    hours = h;
  } else if (c.Done()) {
    days = first;  // a bare number is a count of days
    hours = 0;
    const TimeSpan r(days * TicksPerDay);
    out = negative ? -r : r;
    return true;
  }
  int minutes = 0, seconds = 0;
  if (!c.Eat(':') || !c.Digits(2, minutes)) return false;
  int64_t fraction = 0;
  if (c.Eat(':')) {
    if (!c.Digits(2, seconds)) return false;
    if (c.Eat('.')) {
      int count = 0;
      while (!c.Done() && c.Peek() >= '0' && c.Peek() <= '9') {
        // Digits past the seventh are read but dropped, as they are finer than a tick. Shorter
        // fractions are scaled up below: ".25" gives 25, then 2500000 ticks.
        if (count < 7) fraction = fraction * 10 + (c.Peek() - '0');
        ++count;
        ++c.i;
      }
      if (count == 0) return false;
      for (int k = count; k < 7; ++k) fraction *= 10;
    }
  }
  // Leftover text fails here, and so does "24:00": a full day has to be written as days.
  if (!c.Done() || hours > 23 || minutes > 59 || seconds > 59) return false;
  const TimeSpan r(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                   fraction);
  out = negative ? -r : r;
  return true;
}

// ---- DateTime ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  // Keeps ticks_ within 0..MaxTicks, which AddTicks and GetDate rely on.
  if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToDays(year, month, day) * TimeSpan::TicksPerDay), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToDays(year, month, day) * TimeSpan::TicksPerDay + TimeToTicks(hour, minute, second)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
  // Below 1000 the addition cannot carry into the next second.
  if (millisecond < 0 || millisecond > 999) throw std::out_of_range("invalid millisecond");
  ticks_ += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  const auto& clock = Clock();
  if (!clock) return SystemUtcNow();
  // Marked as UTC whatever kind the installed clock returned; a value marked Local would pass
  // through ToLocalTime without the offset.
  return SpecifyKind(clock(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }
// An empty function brings back the system clock.
void DateTime::SetClock(std::function<DateTime()> utcClock) { Clock() = std::move(utcClock); }
// The offset is not read from the platform's time zone. Until it is set, local time equals UTC.
void DateTime::SetLocalOffset(TimeSpan offset) { Offset() = offset; }
TimeSpan DateTime::LocalOffset() { return Offset(); }

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("invalid month");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

// The inverse of DateToDays: takes off whole 400-, 100-, 4- and 1-year cycles, then finds the
// month.
void DateTime::GetDate(int& year, int& month, int& day) const {
  int n = static_cast<int>(ticks_ / TimeSpan::TicksPerDay);
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  int y100 = n / kDaysPer100Years;
  // The last day of a 400-year cycle divides to 4, because the fourth century is a day longer. For
  // 2000-12-31, n is 146096 here, so y100 is held at 3; y1 is held at 3 below for the same reason,
  // and the year comes out as 1600 + 300 + 96 + 3 + 1 = 2000.
  if (y100 == 4) y100 = 3;
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / 365;
  if (y1 == 4) y1 = 3;
  year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  n -= y1 * 365;  // day of year, 0-based
  // The fourth year of a group is leap unless it closes a century (y4 == 24), and that one is leap
  // only when it also closes the 400 years: 1900 is not, 2000 is.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month is longer than 31 days, so n / 32 never guesses too late a month and the loop only
  // steps forward. For 1 March of a common year n = 59 starts at month 2, and 59 >= 59 moves it to
  // 3.
  int m = (n >> 5) + 1;
  while (n >= days[m]) ++m;
  month = m;
  day = n - days[m - 1] + 1;
}

int DateTime::Year() const {
  int y, m, d;
  GetDate(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  GetDate(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  GetDate(y, m, d);
  return d;
}
// Counts from 1: 1 March is 59 + 1 = 60 in a common year and 61 in a leap year.
int DateTime::DayOfYear() const {
  int y, m, d;
  GetDate(y, m, d);
  return (IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365)[m - 1] + d;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares against the room left on each side instead of adding first, so the test itself cannot
  // overflow.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("DateTime arithmetic out of range");
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(DoubleToTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const { return AddTicks(DoubleToTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(DoubleToTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(DoubleToTicks(value, TimeSpan::TicksPerHour)); }
// A day is exactly 24 hours here, and fractions count: 0.5 adds 12 hours.
DateTime DateTime::AddDays(double value) const { return AddTicks(DoubleToTicks(value, TimeSpan::TicksPerDay)); }

DateTime DateTime::AddMonths(int months) const {
  // Wide enough to cross the whole calendar (9999 * 12 = 119988) and small enough that the int
  // sums below cannot overflow.
  if (months < -120000 || months > 120000) throw std::out_of_range("months out of range");
  int y, m, d;
  GetDate(y, m, d);
  int total = m - 1 + months;
  if (total >= 0) {
    y += total / 12;
    m = total % 12 + 1;
  } else {
    // Division truncates toward zero, so negative totals are shifted to round down. January minus
    // 1 month has total -1: the year moves by -12 / 12 = -1 and the month is 12 + 0 = 12.
    y += (total - 11) / 12;
    m = 12 + (total + 1) % 12;
  }
  if (y < 1 || y > 9999) throw std::out_of_range("DateTime arithmetic out of range");
  // A day the new month lacks becomes its last day: 31 January plus one month is 28 or 29
  // February. The time of day is kept.
  d = std::min(d, DaysInMonth(y, m));
  return DateTime(DateToDays(y, m, d) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000) throw std::out_of_range("years out of range");
  // Goes through months, so 29 February 2024 plus one year is 28 February 2025. The limit of 10000
  // years matches the 120000 months AddMonths accepts.
  return AddMonths(years * 12);
}

// Lets zone conversions near year 1 or 9999 stop at the end of the range where the constructor
// would throw.
DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind) {
  if (ticks < 0) ticks = 0;
  if (ticks > MaxTicks) ticks = MaxTicks;
  return DateTime(ticks, kind);
}

// An Unspecified time is taken as local here, while ToLocalTime takes it as UTC.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return Clamped(ticks_ - Offset().Ticks(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return Clamped(ticks_ + Offset().Ticks(), DateTimeKind::Local);
}

int64_t DateTime::ToUnixTimeSeconds() const {
  const int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
  // Rounds down before the epoch too, where plain division would round toward zero: half a second
  // before it, t = -5000000 gives -1, not 0.
  return t >= 0 ? t / TimeSpan::TicksPerSecond : -((-t + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  const int64_t t = ToUniversalTime().ticks_ - UnixEpochTicks;
  constexpr int64_t ms = TimeSpan::TicksPerMillisecond;
  return t >= 0 ? t / ms : -((-t + ms - 1) / ms);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  constexpr int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerSecond;
  constexpr int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // Checked before the multiplication, so a huge count throws instead of overflowing. Both limits
  // are truncated toward the epoch, so the result stays within the DateTime range.
  if (seconds < lo || seconds > hi) throw std::out_of_range("unix seconds out of range");
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  constexpr int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
  constexpr int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
  if (milliseconds < lo || milliseconds > hi) throw std::out_of_range("unix milliseconds out of range");
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
  int y, m, d;
  GetDate(y, m, d);
  std::string out;
  // The longest form: 19 characters of date and time, 8 of fraction and 6 of offset.
  out.reserve(33);
  Append2(out, y / 100);
  Append2(out, y % 100);
  out.push_back('-');
  Append2(out, m);
  out.push_back('-');
  Append2(out, d);
  out.push_back('T');
  Append2(out, Hour());
  out.push_back(':');
  Append2(out, Minute());
  out.push_back(':');
  Append2(out, Second());
  // Unlike TimeSpan, trailing zeros are cut: 5000000 ticks print as ".5". The trimming loop stops
  // because a nonzero fraction has a nonzero digit.
  if (int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction != 0) {
    char digits[7];
    for (int k = 6; k >= 0; --k) {
      digits[k] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    int len = 7;
    while (digits[len - 1] == '0') --len;
    out.push_back('.');
    out.append(digits, static_cast<size_t>(len));
  }
  if (kind_ == DateTimeKind::Utc) {
    out.push_back('Z');
  } else if (kind_ == DateTimeKind::Local) {
    // Uses the offset in force now, cut to whole minutes; -90 minutes print as "-01:30". An
    // Unspecified time gets no suffix.
    const int64_t offset = Offset().Ticks();
    const int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
    out.push_back(offset < 0 ? '-' : '+');
    // The % 100 keeps the hours within the two digits Append2 can write.
    Append2(out, static_cast<int>(minutes / 60 % 100));
    out.push_back(':');
    Append2(out, static_cast<int>(minutes % 60));
  }
  return out;
}

// Needs a full date; the time, its seconds, the fraction and the zone are optional. `out` is left
// alone on failure.
bool DateTime::TryParse(std::string_view text, DateTime& out) {
  Cursor c{Trim(text)};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!c.Digits(4, year) || !c.Eat('-') || !c.Digits(2, month) || !c.Eat('-') || !c.Digits(2, day)) return false;
  int64_t fraction = 0;
  if (c.Eat('T') || c.Eat('t') || c.Eat(' ')) {
    if (!c.Digits(2, hour) || !c.Eat(':') || !c.Digits(2, minute)) return false;
    if (c.Eat(':')) {
      if (!c.Digits(2, second)) return false;
      if (c.Eat('.') || c.Eat(',')) {
        int count = 0;
        while (!c.Done() && c.Peek() >= '0' && c.Peek() <= '9') {
          if (count < 7) fraction = fraction * 10 + (c.Peek() - '0');
          ++count;
          ++c.i;
        }
        if (count == 0) return false;
        for (int k = count; k < 7; ++k) fraction *= 10;
      }
    }
  }
  DateTimeKind kind = DateTimeKind::Unspecified;
  int64_t offsetTicks = 0;
  if (c.Eat('Z') || c.Eat('z')) {
    kind = DateTimeKind::Utc;
  } else if (c.Peek() == '+' || c.Peek() == '-') {
    const bool negative = c.Peek() == '-';
    ++c.i;
    int oh = 0, om = 0;
    if (!c.Digits(2, oh)) return false;
    // Accepts "+02", "+02:30" and "+0230".
    if (c.Eat(':')) {
      if (!c.Digits(2, om)) return false;
    } else if (!c.Done()) {
      if (!c.Digits(2, om)) return false;
    }
    if (oh > 14 || om > 59) return false;
    offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
    kind = DateTimeKind::Local;
  }
  if (!c.Done()) return false;
  // DaysInMonth, DateToDays and TimeToTicks throw on bad fields, so these tests come first to turn
  // bad text into false. The month is tested before DaysInMonth is called with it.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour > 23 || minute > 59 || second > 59) return false;
  const int64_t ticks =
      DateToDays(year, month, day) * TimeSpan::TicksPerDay + TimeToTicks(hour, minute, second) + fraction;
  // The offset in the text is not kept. With a local offset of one hour, "12:00+02:00" is 10:00
  // UTC and is stored as 11:00 Local.
  if (kind == DateTimeKind::Local) {
    // The same instant in the local zone (clamped at the ends of the range, as a conversion is).
    out = Clamped(ticks - offsetTicks + Offset().Ticks(), DateTimeKind::Local);
  } else {
    out = DateTime(ticks, kind);
  }
  return true;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime value;
  if (!TryParse(text, value)) return std::nullopt;
  return value;
}

}  // namespace engine
