#pragma once
#include <map>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "journey/Rooms/EnvironmentConfig.h"

namespace OrvaneTeam {

// Gives a sprite renderer the picture of the run's landscape each time it is enabled.
class EnvironmentRendererTexture : public engine::Behaviour {
 public:
  std::map<EnvironmentType, engine::Sprite> environmentObjects;
  // Taken from the own object when not set.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void OnEnable() override;
};

}  // namespace OrvaneTeam
