/*
 * Moves one sprite upwards each frame and gives it up at the top. Activation is what starts a
 * flight: OnEnable picks a new x, scale and speed, so a pooled sprite needs no other reset. Update
 * then adds speed, in units per second, until y passes yPos.
 */
#include "home/Map/FlyUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "home/Map/FlyPooling.h"

namespace OrvaneTeam {

void FlyUI::Awake() { _rect = GetComponent<engine::RectTransform>(); }

void FlyUI::OnEnable() {
  if (_rect) _rect->SetAnchoredPosition({engine::Random::Range(-xPos, xPos), -yPos});
  transform().SetLocalScale(engine::Vector3::one() * engine::Random::Range(scaleMin, scaleMax));
  speed = static_cast<float>(engine::Random::Range(speedMin, speedMax));
}

void FlyUI::Update() {
  if (!_rect) return;
  engine::Vector2 at = _rect->anchoredPosition();
  at.y += speed * engine::Time::deltaTime();
  _rect->SetAnchoredPosition(at);
  // With the default yPos of 400 a flight starts at -400 and ends in the first frame above 400.
  // Without a pool the sprite just hides itself.
  if (at.y > yPos) {
    if (FlyPooling* pooling = FlyPooling::GetInstance()) {
      pooling->ReturnFlyUI(*this);
    } else {
      gameObject().SetActive(false);
    }
  }
}

}  // namespace OrvaneTeam
