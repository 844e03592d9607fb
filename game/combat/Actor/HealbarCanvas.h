#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

// Marks the actor's HP bar object.
class HealbarCanvas : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followed;
  float offset = 300.0f;
};

}  // namespace OrvaneTeam
