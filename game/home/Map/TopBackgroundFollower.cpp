/*
 * Places the image again in every LateUpdate, and once in Start, so that it follows a panel that
 * moves or changes size. The position is computed afresh from the panel each time and not added to
 * the last one, so repeated calls do not drift.
 */
#include "home/Map/TopBackgroundFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {

void TopBackgroundFollower::Awake() { _rect = GetComponent<engine::RectTransform>(); }

void TopBackgroundFollower::AdjustTopBackground() {
  if (!topPanel || !_rect) return;
  const engine::Transform& panel = topPanel->transform();
  const engine::Vector3 topEdge = panel.position() + panel.up() * (topPanel->rect().height / 2);
  engine::Transform* parent = transform().parent();
  const bool parentIsRect = parent != nullptr && parent->gameObject().GetComponent<engine::RectTransform>() != nullptr;
  // The edge is a world point, while the image is placed in its parent's space. A parent without a
  // RectTransform leaves the world height as it is.
  const float y = parentIsRect ? parent->InverseTransformPoint(topEdge).y : topEdge.y;
  engine::Vector3 local = transform().localPosition();
  // Half the image's own height lifts its middle above the edge: with the edge at 300, a height of
  // 100 and an offset of -10, y is 340 and the bottom lies at 290.
  local.y = y + _rect->rect().height / 2 + yOffset;
  transform().SetLocalPosition(local);
}

}  // namespace OrvaneTeam
