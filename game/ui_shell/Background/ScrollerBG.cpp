/*
 * Moves the image's current UV rectangle each frame, rereading it so changes made elsewhere are
 * kept.
 */
#include "ui_shell/Background/ScrollerBG.h"

#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"

namespace OrvaneTeam {

void ScrollerBG::Update() {
  if (!_img) return;
  float dt = engine::Time::deltaTime();
  engine::Rect r = _img->uvRect();
  r.x += _x * dt;
  r.y += _y * dt;
  _img->SetUvRect(r);
}

}  // namespace OrvaneTeam
