#pragma once
#include <string>

namespace OrvaneTeam {

// A number of a journey text: general format with at most seven significant digits, so a float product such as
// 0.15 × 100 prints as "15" rather than its binary tail.
std::string JourneyNumberText(double value);

// A template text with its "{0}" marks filled; a text without one (an edited template) is kept as it is.
std::string FillFirstArgument(std::string text, const std::string& value);

}  // namespace OrvaneTeam
