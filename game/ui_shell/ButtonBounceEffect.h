#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

// A squash-and-bounce of the scale on every tap of the engine button on the same object.
class ButtonBounceEffect : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> button;

  void Awake() override;
  void PlayBounceEffect();
};

}  // namespace OrvaneTeam
