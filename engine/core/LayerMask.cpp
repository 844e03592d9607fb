/*
 * Maps layer names to the bit positions 0 to 31 through one table, where an empty string marks a
 * free slot. Lookups scan that table in order, and masks are built from the positions found. The
 * reset hook restores the built-in names, which drops all those added by Define.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "engine/core/StaticRegistry.h"

namespace engine {
namespace {
using Names = std::array<std::string, LayerMask::kLayerCount>;
Names Builtin() {
  Names names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
// A function-local static is built on first use, so callers don't depend on static initialisation
// order.
Names& Layers() {
  static Names names = Builtin();
  return names;
}
StaticResetHook resetHook{[] { Layers() = Builtin(); }};
}  // namespace

int LayerMask::Define(std::string_view name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Layers();
  for (int i = 8; i < kLayerCount; ++i) {  // 0..7 are the platform's own
    if (names[static_cast<std::size_t>(i)].empty()) {
      names[static_cast<std::size_t>(i)] = std::string(name);
      return i;
    }
  }
  return -1;
}

// An empty name is refused because it would otherwise match the first free slot, such as 3.
int LayerMask::NameToLayer(std::string_view name) {
  auto& names = Layers();
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Layers()[static_cast<std::size_t>(layer)];
}

// Unknown names add no bit. "Default" and "UI" give 1 | 32 = 33.
std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace engine
