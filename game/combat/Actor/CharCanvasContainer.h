#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

// Keeps the actor's bar container over the actor on screen, `offset` pixels up (negative: down).
class CharCanvasContainer : public engine::Behaviour {
 public:
  float offset = -70.0f;

  void Init(engine::Transform* charactor) { _charactor = charactor; }
  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> _charactor;
};

}  // namespace OrvaneTeam
