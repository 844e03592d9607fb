#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/DateTime.h"

namespace OrvaneTeam {

// The guild screens' texts that more than one screen writes.
struct GuildFormat {
  // 1234567 -> "1,234,567".
  static std::string Grouped(int64_t value);
  // "<color=green>Online</color>" when never seen or seen at most 30 minutes ago, else the elapsed time in
  // "<color=#A56650>...</color>".
  static std::string OnlineText(const std::optional<engine::DateTime>& lastOnline, engine::DateTime nowUtc);
};

}  // namespace OrvaneTeam
