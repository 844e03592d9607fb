#pragma once
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"

// The card-deck prototype's list utility.
class KestromLibs : public engine::Behaviour {
 public:
  // A forward Fisher-Yates shuffle: element i swaps with one drawn uniformly from i to the end.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::Range(i, count))]);
    return list;
  }
};
