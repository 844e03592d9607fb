#pragma once
#include <string>

namespace engine {

// A sprite is its key and its size; nothing draws pixels.
struct Sprite {
  std::string name;
  float width = 0;
  float height = 0;
  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
