/*
 * Small helpers for display text and for a weighted random draw; they keep no state beyond a
 * constant numeral table.
 */
#include "foundation/Utils/GameUtils.h"

#include <cmath>
#include <string>

#include "foundation/Utils/DecimalText.h"

namespace OrvaneTeam {

const std::vector<std::pair<int, const char*>>& GameUtils::romanMap() {
  static const std::vector<std::pair<int, const char*>> map{
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  return map;
}

std::string GameUtils::ToRoman(int num) {
  std::string text;
  for (const auto& [value, symbol] : romanMap()) {
    // Taking the largest value first works because the table descends and holds the subtractive
    // pairs: 1994 becomes M, CM, XC, IV.
    while (num >= value) {
      text += symbol;
      num -= value;
    }
  }
  return text;
}

std::string GameUtils::ToStatValue(int value) {
  // The unit is chosen before rounding, so 999950 reads "1000.0K". Negative values fall under the
  // 1000 test and stay plain.
  if (value >= 1000000000) return DecimalText::Fixed(static_cast<double>(value) / 1000000000.0, 1) + "B";
  if (value >= 1000000) return DecimalText::Fixed(static_cast<double>(value) / 1000000.0, 1) + "M";
  if (value < 1000) return std::to_string(value);
  return DecimalText::Fixed(static_cast<double>(value) / 1000.0, 1) + "K";
}

LuckyType GameUtils::GetRandomLuckyType(float luckChance, float badChance) {
  // The engine's value() includes 1; the draw here must stay below it.
  const float r = std::fmin(engine::Random::value(), std::nextafter(1.0f, 0.0f));
  if (r < luckChance) return LuckyType::Lucky;
  // With chances 0.2 and 0.3, a draw of 0.4 is Bad and 0.5 or more is Normal.
  if (r < luckChance + badChance) return LuckyType::Bad;
  return LuckyType::Normal;
}

}  // namespace OrvaneTeam
