#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace OrvaneTeam {

// A light ray that turns about z once every 4 s of real time, endlessly; the rotation is made once and keeps
// running across disables.
class LightFx : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> _lightRect;
  engine::Tween _rotateTween;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace OrvaneTeam
