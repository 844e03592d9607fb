/*
 * Builds display strings for the guild screens from plain values, keeping no state.
 */
#include "guild/GuildFormat.h"

#include "foundation/Utils/TimeUtils.h"

namespace OrvaneTeam {

std::string GuildFormat::Grouped(int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive counterpart
  // does not fit the signed type.
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 12345 gets one at i = 2, giving
    // 12,345.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::string GuildFormat::OnlineText(const std::optional<engine::DateTime>& lastOnline, engine::DateTime nowUtc) {
  if (!lastOnline) return "<color=green>Online</color>";
  const engine::TimeSpan elapsed = nowUtc - lastOnline->ToUniversalTime();
  // A last-seen time ahead of nowUtc gives a negative span and so also counts as online.
  if (elapsed.TotalMinutes() <= 30) return "<color=green>Online</color>";
  return "<color=#A56650>" + TimeUtils::ParseTimeSpanToString(elapsed) + "</color>";
}

}  // namespace OrvaneTeam
