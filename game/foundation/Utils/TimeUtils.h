#pragma once
#include <string>

#include "engine/time/DateTime.h"

namespace OrvaneTeam {

class TimeUtils {
 public:
  // "{d}d{h}h" for a day or more, else "{h}h{m}m"; no leading zeros, negative spans give negative parts.
  static std::string ParseTimeSpanToString(const engine::TimeSpan& span);
};

}  // namespace OrvaneTeam
