#pragma once
#include <string>

namespace OrvaneTeam {

// A number of a journey text: general format with at most seven significant digits, so a float product such as
// 0.15 × 100 prints as "15" rather than its binary tail.
std::string JourneyNumberText(double value);

}  // namespace OrvaneTeam
