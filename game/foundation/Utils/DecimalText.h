#pragma once
// Fixed-point text of a double with the locale's decimal separator, as the screens' "0.0" and "0.##" formats
// write it: the double read to 15 significant digits, then rounded half away from zero.
#include <string>

namespace OrvaneTeam {

class DecimalText {
 public:
  // Exactly `decimals` decimals ("0.0" for 1).
  static std::string Fixed(double value, int decimals);
  // At most `decimals` decimals, trailing zeros and a bare separator dropped ("0.##" for 2).
  static std::string Trimmed(double value, int decimals);
  // The decimal separator of the program's current locale.
  static char Separator();
};

}  // namespace OrvaneTeam
