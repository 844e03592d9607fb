/*
 * Carries out the hut's rest or search choice and ends the day. SetEvent arms the panel through
 * `_choosing`, and the first tap on either button disarms it, so one visit gives one reward. Both
 * choices then leave through LogicBtClick.
 */
#include "journey/Events/UnoccupiedHutPanel.h"

#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/UnoccupiedHutEvent.h"
#include "journey/Squad/RunSquad.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void UnoccupiedHutPanel::Start() {
  Panel::Start();
  engine::Ref<UnoccupiedHutPanel> self(this);
  if (RestBtn) RestBtn->onClick().AddListener([self] {
    if (self) self->OnRestBt();
  });
  if (SeachBtn) SeachBtn->onClick().AddListener([self] {
    if (self) self->OnSeachBtn();
  });
  ChoiceDaySteps::ShowNext(false);
}

void UnoccupiedHutPanel::SetEvent(UnoccupiedHutEvent* eventRef) {
  unoccupiedHutEvent = eventRef;
  _choosing = true;
}

void UnoccupiedHutPanel::OnRestBt() {
  if (!_choosing) return;
  _choosing = false;
  const std::vector<RewardData> rewards{{RewardType::Hp, 0.6f}};
  ChoiceDaySteps::Story(Hp60, rewards);
  ChoiceDaySteps::Apply(rewards);
  LogicBtClick();
}

void UnoccupiedHutPanel::OnSeachBtn() {
  if (!_choosing) return;
  _choosing = false;
  ChoiceDaySteps::Story(MaxHP10, {{RewardType::MaxHP, 0.1f}});
  // The story line above only reports the gain; the +10 % itself is given here, hero by hero,
  // whereas resting goes through ChoiceDaySteps::Apply.
  if (RunSquad* squad = engine::FindObjectOfType<RunSquad>())
    for (IRunHero* hero : squad->Heroes())
      if (hero != nullptr) hero->ApplyMaxHpChange(0.1f);
  LogicBtClick();
}

void UnoccupiedHutPanel::LogicBtClick() {
  ChoiceDaySteps::ShowNext(true);
  // Ends the event the manager holds as current, not the stored `unoccupiedHutEvent`. The
  // qualified call runs the base version even if the event overrides it.
  if (EventsManager* events = EventsManager::GetInstance())
    if (BaseEvent* running = events->currentEvent.get()) running->BaseEvent::EndEventSequence();
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<UnoccupiedHutPanel>();
}

}  // namespace OrvaneTeam
