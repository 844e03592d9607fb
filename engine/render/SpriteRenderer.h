#pragma once
#include <optional>
#include <string>
#include <utility>

#include "engine/content/Sprite.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws one sprite in the world, tinted by its colour (nothing reaches pixels; the sprite is what is read).
class SpriteRenderer : public Renderer {
 public:
  // The sprite, or none.
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  // The sprite's key, empty without a sprite.
  std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  std::optional<Sprite> sprite_;
  Color color_ = Color::white();
};

}  // namespace engine
