#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// A navigation obstacle is only its enabled flag here: agents do not avoid anything (see NavAgent).
class NavObstacle : public Behaviour {};

}  // namespace engine
