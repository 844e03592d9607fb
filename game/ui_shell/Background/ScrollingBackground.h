#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace OrvaneTeam {

// The home screen's backdrop: a texture picked by the journey level that scrolls sideways and faces the
// camera, with the level's effect (if any) blinking on the canvas. It also starts the home music.
class ScrollingBackground : public engine::Behaviour {
 public:
  static constexpr float kToggleInterval = 3.0f;

  // Scene data.
  float Speed = 0;
  engine::Ref<engine::Transform> cameraTransform;
  std::vector<engine::Texture> listSprite;
  // Effect templates by texture index; an unset entry means no effect for that texture.
  std::vector<engine::Ref<engine::GameObject>> fx_bg;
  engine::Ref<engine::Canvas> canvas;

  // Runtime.
  float offset = 0;
  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::GameObject> currentFX;

  void Start() override;
  void Update() override;
  // Flips the current effect between shown and hidden.
  void ToggleFX();
};

}  // namespace OrvaneTeam
