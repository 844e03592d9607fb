#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// The new-feature banner of the feature guide: keeps its light turning while it is active.
class OpenNewFeatureUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconFeature;
  engine::Ref<engine::Text> nameFeature;
  engine::Ref<engine::Transform> containAll, finishPos;
  engine::Ref<engine::Image> bgLight;
  // Degrees per second.
  float speedRotate = 90.0f;

  engine::Vector3 initialcontainAllScale{1, 1, 1};
  engine::Vector3 initialcontainAllPos{};

  void Start() override;
  void Update() override;
};

}  // namespace OrvaneTeam
