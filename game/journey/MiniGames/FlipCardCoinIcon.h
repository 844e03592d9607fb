#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace OrvaneTeam {

// One pip of a coin size's progress bar on the flip-card panel.
class FlipCardCoinIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> coinIcon;
  engine::Color activateColor{1, 1, 1, 1};                                     // #FFFFFF
  engine::Color deactivateColor{125 / 255.0f, 125 / 255.0f, 125 / 255.0f, 1};  // #7D7D7D

  bool HasBeenActivated() const { return hasBeenActivated; }
  void Activate();
  void Deactivate();

 private:
  bool hasBeenActivated = false;
};

}  // namespace OrvaneTeam
