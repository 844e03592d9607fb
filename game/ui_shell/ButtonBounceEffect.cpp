/*
 * Answers each click of the button on its object with a scale sequence: 0.1 s down to 0.9, then
 * 0.1 s up to 1.
 */
#include "ui_shell/ButtonBounceEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"

namespace OrvaneTeam {

void ButtonBounceEffect::Awake() {
  button = GetComponent<engine::Button>();
  if (button) button->onClick().AddListener(engine::Delegate<>(this, &ButtonBounceEffect::PlayBounceEffect));
}

void ButtonBounceEffect::PlayBounceEffect() {
  engine::Transform& t = transform();
  // The scales are absolute, so the effect expects an object that rests at 1.0.
  engine::Sequence::Create()
      .Append(engine::Tweens::Scale(t, 0.9f, 0.1f).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Scale(t, 1.0f, 0.1f).SetEase(engine::Ease::OutBounce));
}

}  // namespace OrvaneTeam
