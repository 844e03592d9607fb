/*
 * Hides the spin button and shrinks the wheel to zero scale on each enable, and nothing in this
 * class brings them back; a tap hides the button before the wheel spins, so one showing of the
 * button gives one spin.
 */
#include "journey/Events/FortuneWheelPanel.h"

#include "engine/ui/Button.h"
#include "journey/Events/FortuneWheel.h"
#include "journey/Events/FortuneWheelEvent.h"

namespace OrvaneTeam {

void FortuneWheelPanel::Start() {
  Panel::Start();
  engine::Ref<FortuneWheelPanel> self(this);
  if (spinBtn) spinBtn->onClick().AddListener([self] {
    if (self) self->OnSpinBtn();
  });
}

void FortuneWheelPanel::OnEnable() {
  if (spinBtn) spinBtn->gameObject().SetActive(false);
  if (fortuneWheel) fortuneWheel->transform().SetLocalScale({0, 0, 0});
}

void FortuneWheelPanel::SetEvent(FortuneWheelEvent* event) { fortuneWheelEvent = event; }

void FortuneWheelPanel::OnSpinBtn() {
  if (spinBtn) spinBtn->gameObject().SetActive(false);
  if (fortuneWheel) fortuneWheel->Spin();
}

}  // namespace OrvaneTeam
