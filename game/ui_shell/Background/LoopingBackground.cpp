/*
 * Chooses a texture once in Awake, then scrolls by adding to its own copy of the image's UV
 * rectangle and writing it back each frame.
 */
#include "ui_shell/Background/LoopingBackground.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "ui_shell/Background/BackgroundLevel.h"

namespace OrvaneTeam {

void LoopingBackground::Awake() {
  if (!rawImage) rawImage = GetComponent<engine::RawImage>();
  if (!rawImage) return;
  uvRect = rawImage->uvRect();
  if (listSprite.empty()) return;
  int level = BackgroundLevel::JourneyLevel();
  // With three textures, levels 1 and 2 both give index 0 and level 3 gives 1.
  rawImage->SetTexture(listSprite[BackgroundLevel::TextureIndex(level - 2, listSprite.size())]);
}

void LoopingBackground::Update() {
  if (!rawImage) return;
  float dt = engine::Time::deltaTime();
  uvRect.x += scrollSpeed.x * dt;
  uvRect.y += scrollSpeed.y * dt;
  rawImage->SetUvRect(uvRect);
}

}  // namespace OrvaneTeam
