/*
 * Slides two backgrounds left by the same step, so their spacing holds until both return to the
 * positions saved in Start.
 */
#include "ui_shell/Background/LoopBackGround.h"

#include "engine/time/Time.h"

namespace OrvaneTeam {

void LoopBackGround::Start() {
  initialPositionFirst = transform().position();
  if (secondBackground) initialPositionSecond = secondBackground->position();
}

void LoopBackGround::Update() {
  if (!secondBackground) return;
  engine::Vector3 step = engine::Vector3::left() * (speed * engine::Time::deltaTime());
  transform().Translate(step);
  secondBackground->Translate(step);
  // With starts at 0 and 20, both jump back once the second reaches 0.
  if (secondBackground->position().x <= initialPositionFirst.x) {
    transform().SetPosition(initialPositionFirst);
    secondBackground->SetPosition(initialPositionSecond);
  }
}

}  // namespace OrvaneTeam
