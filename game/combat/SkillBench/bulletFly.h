#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace OrvaneTeam {

// The effect tests' bullet: speeds up along world x and, on meeting a collider tagged "Enemy", is replaced by
// its impact effect for 3 s. (No rigid-body dynamics here: the force accumulates into `velocity`.)
class bulletFly : public engine::Behaviour {
 public:
  std::string FX_impact;  // template key
  float speed = 10.0f;
  engine::Vector3 velocity{};

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace OrvaneTeam
