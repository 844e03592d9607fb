#pragma once
#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A texture drawn in the object's rectangle: uvRect is the part of the texture shown, in texture units
// ({0, 0, 1, 1} is the whole texture once; moving x or y scrolls a repeating texture).
class RawImage : public Graphic {
 public:
  const std::optional<Texture>& texture() const { return texture_; }
  void SetTexture(std::optional<Texture> texture) { texture_ = std::move(texture); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect rect) { uvRect_ = rect; }

  // Sets the rectangle's size to the shown part of the texture (nothing without a texture or a RectTransform).
  void SetNativeSize();
  float preferredWidth() const override { return texture_ ? texture_->width * uvRect_.width : 0; }
  float preferredHeight() const override { return texture_ ? texture_->height * uvRect_.height : 0; }

 private:
  std::optional<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
