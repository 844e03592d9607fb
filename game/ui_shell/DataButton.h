#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// The per-button settings of a ButtonBase, on the same object.
class DataButton : public engine::Component {
 public:
  // Bounce peak above the resting scale, as a fraction.
  float percentScale = 0.05f;
  // Bounces per tap.
  int number = 1;
  // Multiplier of the per-frame scale step.
  float Speed = 1;
  // Clip played on tap instead of the standard tap sound (empty: none).
  std::string audioSpecial;
  // Template prototypes of the tap and appear effects (none: no effect).
  engine::GameObject* buttonClickVfx = nullptr;
  engine::GameObject* buttonAppearVfx = nullptr;
};

}  // namespace OrvaneTeam
