#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class RawImage;
}

namespace OrvaneTeam {

// A raw image whose texture is picked by the journey level (one level behind the scrolling background's
// choice) and scrolls endlessly.
class LoopingBackground : public engine::Behaviour {
 public:
  engine::Vector2 scrollSpeed{0.1f, 0};
  std::vector<engine::Texture> listSprite;
  engine::Ref<engine::RawImage> rawImage;
  engine::Rect uvRect;

  void Awake() override;
  void Update() override;
};

}  // namespace OrvaneTeam
