#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

namespace OrvaneTeam {

// Holds the character-preview camera and the image that shows its picture; the picture is the scene's set-up.
class CharacterCam : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> rawImage;
  int width = 256;
  int height = 256;
  engine::Ref<engine::Camera> characterRenderCam;
};

}  // namespace OrvaneTeam
