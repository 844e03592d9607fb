#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A texture is its name and its size; nothing holds pixels. Textures share the content store's sprite table,
// so a key that names a sprite also names a texture of the same size.
struct Texture {
  std::string name;
  float width = 0;
  float height = 0;

  Texture() = default;
  explicit Texture(std::string name_, float width_ = 0, float height_ = 0)
      : name(std::move(name_)), width(width_), height(height_) {}
  bool operator==(const Texture&) const = default;

  // The texture of that key in the sprite table; none (logged) when the key is unknown.
  static std::optional<Texture> Find(std::string_view key);
};

}  // namespace engine
