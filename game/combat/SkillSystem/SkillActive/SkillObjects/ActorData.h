#pragma once
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// One actor inside a region: the time it has spent there since its last report.
struct ActorData {
  float timeCounter = 0.0f;
  engine::Ref<ActorController> actorController;
};

}  // namespace OrvaneTeam
