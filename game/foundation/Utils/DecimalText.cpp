/*
 * Turns a double into decimal text by working on its digits as characters instead of on binary
 * fractions. Fixed and Trimmed both round the magnitude first, then put the sign back, and swap in
 * the locale's separator last, because the steps before it look for a plain point. The number of
 * decimals must not be negative, since it is used as an unsigned count.
 */
#include "foundation/Utils/DecimalText.h"

#include <cmath>
#include <locale>

#include <fmt/format.h>

namespace OrvaneTeam {
namespace {

// Rounds |value| to `decimals` places: first to 15 significant digits, as the screens' number formats read a
// double, then half away from zero on those digits. "." as separator.
std::string RoundedMagnitude(double magnitude, int decimals) {
  // Fifteen digits hide binary noise: 1.005, stored slightly below that value, reads as
  // 1.00500000000000 and rounds to 1.01 at two decimals.
  const std::string sci = fmt::format("{:.14e}", magnitude);  // d.dddddddddddddde±XX
  const std::size_t e = sci.find('e');
  const std::string significant = sci.substr(0, 1) + sci.substr(2, e - 2);
  const int pointPos = std::stoi(sci.substr(e + 1)) + 1;  // digits before the decimal point
  std::string whole;
  std::string fraction;
  if (pointPos <= 0) {
    whole = "0";
    // For 0.05 the exponent is -2 and pointPos is -1, so one zero goes before the digits and the
    // fraction starts "05".
    fraction = std::string(static_cast<std::size_t>(-pointPos), '0') + significant;
  } else if (static_cast<std::size_t>(pointPos) >= significant.size()) {
    whole = significant + std::string(static_cast<std::size_t>(pointPos) - significant.size(), '0');
  } else {
    whole = significant.substr(0, static_cast<std::size_t>(pointPos));
    fraction = significant.substr(static_cast<std::size_t>(pointPos));
  }
  const auto places = static_cast<std::size_t>(decimals);
  // Padding guarantees that the digit after the last kept place exists, as the rounding test reads
  // it.
  if (fraction.size() < places + 1) fraction.append(places + 1 - fraction.size(), '0');
  const bool up = fraction[places] >= '5';
  std::string digits = whole + fraction.substr(0, places);
  if (up) {
    std::size_t i = digits.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        carry = false;
      }
    }
    // A carry out of the first digit lengthens the number: 9.96 at one decimal goes from "99" to
    // "00" to "100", which is split into "10.0".
    if (carry) digits.insert(digits.begin(), '1');
  }
  const std::size_t intLength = digits.size() - places;
  std::string out = digits.substr(0, intLength);
  if (places > 0) out += "." + digits.substr(intLength);
  return out;
}

std::string WithSign(double value, std::string magnitude) {
  // A value that rounds to zero loses its minus: -0.04 at one decimal gives "0.0".
  const bool zero = magnitude.find_first_not_of("0.") == std::string::npos;
  return (std::signbit(value) && !zero) ? "-" + magnitude : magnitude;
}

std::string Localised(std::string text) {
  const char separator = DecimalText::Separator();
  if (separator != '.')
    for (char& c : text)
      if (c == '.') c = separator;
  return text;
}

}  // namespace

char DecimalText::Separator() { return std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(); }

std::string DecimalText::Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  return Localised(WithSign(value, RoundedMagnitude(std::fabs(value), decimals)));
}

std::string DecimalText::Trimmed(double value, int decimals) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  std::string text = RoundedMagnitude(std::fabs(value), decimals);
  // Without a point the zeros belong to the whole number; stripping them would turn 100 into 1.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return Localised(WithSign(value, std::move(text)));
}

}  // namespace OrvaneTeam
