#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace OrvaneTeam {

// The icon of a floating damage number: shown at once, faded out after iconFadeAfterSec.
class TextDamCustomFX : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  float iconFadeAfterSec = 1.0f;

  void OnEnable() override;
};

}  // namespace OrvaneTeam
