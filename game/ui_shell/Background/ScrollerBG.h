#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class RawImage;
}

namespace OrvaneTeam {

// Scrolls a raw image's texture by (_x, _y) texture units per second, keeping the shown size.
class ScrollerBG : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> _img;
  float _x = 0;
  float _y = 0;

  void Update() override;
};

}  // namespace OrvaneTeam
