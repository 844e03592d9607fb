#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"


namespace OrvaneTeam {

class ActorController;

// The parameters of one cast: who casts, at what (may be none) and how strongly.
struct AbilityContext {
  engine::Ref<ActorController> user;
  engine::Ref<engine::Transform> target;
  float multiplier = 1.0f;
};

}  // namespace OrvaneTeam
