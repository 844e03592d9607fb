/*
 * Keeps the arrow at its target's position plus an offset, with a sine wave added to the height.
 * SetTarget shows the arrow and moves it under the target's parent.
 */
#include "ui_shell/ArrowFloating.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void ArrowFloating::Awake() {
  SingletonBehavior<ArrowFloating>::Awake();
  if (!target) gameObject().SetActive(false);
}

void ArrowFloating::SetTarget(engine::Transform* targetTransform, float offsetYValue, float offsetXValue) {
  gameObject().SetActive(true);
  target = targetTransform;
  offsetY = offsetYValue;
  offsetX = offsetXValue;
  if (targetTransform != nullptr && targetTransform->parent() != nullptr)
    transform().SetParent(targetTransform->parent());
}

void ArrowFloating::Update() {
  // A destroyed target leaves the arrow where it was.
  if (!target) return;
  engine::Vector3 p = target->position();
  // With speed 5 and amplitude 70 the arrow swings 70 up and down about every 1.26 seconds.
  float bob = amplitude * std::sin(engine::Time::time() * speed);
  transform().SetPosition({p.x + offsetX, p.y + offsetY + bob, p.z});
}

}  // namespace OrvaneTeam
