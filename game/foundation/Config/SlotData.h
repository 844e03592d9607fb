#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// A scene marker naming a slot by its id; the scene builder sets slotId and nothing reads it yet.
class SlotData : public engine::Behaviour {
 public:
  std::string slotId;
};

}  // namespace OrvaneTeam
