#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace OrvaneTeam {

// Two copies of a picture side by side sliding left; when the second reaches where the first started, both
// jump back, so the picture seems endless.
class LoopBackGround : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> secondBackground;
  float speed = 0;

  engine::Vector3 initialPositionFirst;
  engine::Vector3 initialPositionSecond;

  void Start() override;
  void Update() override;
};

}  // namespace OrvaneTeam
