#pragma once
#include "engine/core/Transform.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

// The pulsing pointer arrow the tutorial points at buttons: it bobs above its target.
class ArrowFloating : public SingletonBehavior<ArrowFloating> {
 public:
  engine::Ref<engine::Transform> target;
  float offsetY = 0;
  float offsetX = 0;
  float speed = 5;
  float amplitude = 70;

  // Hidden until it is given a target.
  void Awake() override;
  void SetTarget(engine::Transform* targetTransform, float offsetYValue, float offsetXValue);
  void Update() override;
};

}  // namespace OrvaneTeam
