#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite drawn in the object's rectangle, tinted by the colour; Filled images show fillAmount of it.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  // The sprite, or none.
  const std::optional<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Looks the sprite up in the content store by key; an unknown key clears the sprite (logged) and is false.
  bool SetSprite(std::string_view key);
  // The sprite's key, empty without a sprite.
  std::string spriteName() const { return sprite_ ? sprite_->name : std::string(); }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0 to 1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Sets the rectangle's size to the sprite's size (nothing without a sprite or a RectTransform).
  void SetNativeSize();
  float preferredWidth() const override { return sprite_ ? sprite_->width : 0; }
  float preferredHeight() const override { return sprite_ ? sprite_->height : 0; }

 private:
  std::optional<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
};

}  // namespace engine
