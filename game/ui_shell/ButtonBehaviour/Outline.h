#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace OrvaneTeam {

// An outline effect on a UI graphic: its colour and offset. Nothing draws it; the button sets it up.
class Outline : public engine::Behaviour {
 public:
  engine::Color effectColor{0, 0, 0, 0.5f};
  engine::Vector2 effectDistance{1, -1};
};

}  // namespace OrvaneTeam
