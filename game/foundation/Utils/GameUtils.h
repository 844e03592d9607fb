#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/Config/JourneyConfigEntity.h"

namespace OrvaneTeam {

class GameUtils {
 public:
  // Roman numeral; "" for 0 or less.
  static std::string ToRoman(int num);
  // 999 -> "999", 1550 -> "1.6K", 2500000 -> "2.5M", 1e9 and more -> "B" (one decimal, halves away from zero).
  static std::string ToStatValue(int value);
  // Fisher-Yates on the engine's random source.
  template <class T>
  static void Shuffle(std::vector<T>& list);
  // r uniform in [0, 1): Lucky when r < luckChance, else Bad when r < luckChance + badChance, else Normal.
  static LuckyType GetRandomLuckyType(float luckChance, float badChance);
  // The ordered value-symbol table of ToRoman.
  static const std::vector<std::pair<int, const char*>>& romanMap();
};

template <class T>
void GameUtils::Shuffle(std::vector<T>& list) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int k = engine::Random::Range(0, n);
    --n;
    using std::swap;
    swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
  }
}

}  // namespace OrvaneTeam
