#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// What a renderer draws with: textures and their offsets by shader property name. The main texture is the
// property "_MainTex". An offset never set reads as (0, 0).
class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";

  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The tint the material draws with (white: none).
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  const std::optional<Texture>& mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::optional<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }

  const std::optional<Texture>& GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::optional<Texture> texture);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 offset);

 private:
  struct Slot {
    std::optional<Texture> texture;
    Vector2 offset;
  };
  Slot& SlotFor(std::string_view property);

  std::string name_;
  Color color_ = Color::white();
  std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace engine
