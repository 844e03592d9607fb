#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named layers (up to 32) and masks of them. The built-in layers are those the platform starts with; the game
// names its own ("Player", "Enemy", "Corner") with Define.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // Gives `name` the first free layer (or its existing one); -1 when all 32 are taken.
  static int Define(std::string_view name);
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

  std::uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
};

}  // namespace engine
