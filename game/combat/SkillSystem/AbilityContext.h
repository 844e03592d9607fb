#pragma once
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace OrvaneTeam {

class ActorController;

// The parameters of one cast, made new for every cast.
struct AbilityContext {
  AbilityContext() = default;
  AbilityContext(ActorController* user, engine::Transform* target, float multiplier);

  engine::Ref<ActorController> userActorController;
  // May be none; skills that work on one target fill it with the target they chose.
  engine::Ref<engine::Transform> targetTransform;
  float damageMultiplier = 1.0f;
  float range = 0.0f;
  bool isCriticalHit = false;
  // Refresh the shared target list before every target search (the skill test bench turns it off).
  bool updateDetectedTargets = true;
};

}  // namespace OrvaneTeam
