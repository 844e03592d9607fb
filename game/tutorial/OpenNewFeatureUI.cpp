/*
 * Records the banner's starting scale and position once, then turns its light a little every
 * frame.
 */
#include "tutorial/OpenNewFeatureUI.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace OrvaneTeam {

void OpenNewFeatureUI::Start() {
  if (!containAll) return;
  initialcontainAllScale = containAll->localScale();
  initialcontainAllPos = containAll->position();
}

void OpenNewFeatureUI::Update() {
  if (!bgLight) return;
  engine::Transform& light = bgLight->transform();
  // Scaled by frame time: at 90 degrees per second, a frame of 0.02 seconds turns it 1.8 degrees.
  light.Rotate({0, 0, speedRotate * engine::Time::deltaTime()});
}

}  // namespace OrvaneTeam
