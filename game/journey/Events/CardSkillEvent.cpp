/*
 * Ends the day on the first skill pick. The wait starts when the event is enabled or, for an event
 * played again, when its day starts, so it is already listening when OfferRoutine opens the choice
 * half a second later.
 */
#include "journey/Events/CardSkillEvent.h"

#include "journey/Events/ChoiceDaySteps.h"

namespace OrvaneTeam {

void CardSkillEvent::OnEnable() {
  BaseEvent::OnEnable();
  _wait.Start([this] { HandleSkillChosen(nullptr); });
}

void CardSkillEvent::OnDisable() {
  BaseEvent::OnDisable();
  _wait.Stop();
}

void CardSkillEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  ChoiceDaySteps::Story("You got to pick a skill!", {}, _dayConfigEntity, true);
}

void CardSkillEvent::StartEventSequence() {
  // A pooled event can play several days while enabled: each day waits for its own pick.
  if (!_wait.IsWaiting()) _wait.Start([this] { HandleSkillChosen(nullptr); });
  StartRoutine(OfferRoutine());
}

engine::Routine CardSkillEvent::OfferRoutine() {
  co_await engine::WaitForSeconds{0.5f};
  SkillChoiceOffer::Open();
}

void CardSkillEvent::HandleSkillChosen(std::shared_ptr<SkillCard>) {
  // Stopped before the day is ended, because the level check inside EndEventSequence may lead to
  // another pick.
  _wait.Stop();
  BaseEvent::EndEventSequence();
}

engine::Routine CardSkillEvent::DoneEvent() { co_await engine::WaitForSeconds{0.5f}; }

}  // namespace OrvaneTeam
