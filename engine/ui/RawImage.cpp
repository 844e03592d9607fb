/*
 * Collapses the anchors to one point first, so that the size delta alone gives the size.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture_ || rt == nullptr) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace engine
