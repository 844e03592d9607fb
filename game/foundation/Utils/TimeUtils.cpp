/*
 * Formats a time span as two units and drops the smaller rest: 26 hours 30 minutes gives "1d2h".
 */
#include "foundation/Utils/TimeUtils.h"

#include <fmt/format.h>

namespace OrvaneTeam {

std::string TimeUtils::ParseTimeSpanToString(const engine::TimeSpan& span) {
  if (span.Ticks() >= engine::TimeSpan::TicksPerDay) return fmt::format("{0}d{1}h", span.Days(), span.Hours());
  return fmt::format("{0}h{1}m", span.Hours(), span.Minutes());
}

}  // namespace OrvaneTeam
