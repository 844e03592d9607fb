#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

// Marks the actor's rage bar object and its status-effect row.
class RageCanvas : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> followed;
  float offset = 275.0f;
};

}  // namespace OrvaneTeam
