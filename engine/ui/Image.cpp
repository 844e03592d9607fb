/*
 * Loads an image's sprite by key, clamps its fill amount and fits its rectangle to the sprite.
 */
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/core/Math.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Image::SetSprite(std::string_view key) {
  sprite_ = ContentStore::ReadSprite(key);
  if (!sprite_) Debug::LogWarning(fmt::format("Image: no sprite \"{}\"", key));
  return sprite_.has_value();
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || rt == nullptr) return;
  // Bringing the anchors together stops the parent's size from adding to this one, so the size
  // delta is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite_->width, sprite_->height});
}

}  // namespace engine
