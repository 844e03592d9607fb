/*
 * Writes the hut's welcome line when the day's data arrives, then opens the choice panel and hides
 * Next until a choice is made.
 */
#include "journey/Events/UnoccupiedHutEvent.h"

#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/UnoccupiedHutPanel.h"
#include "journey/SkillChoice/ChoicePanels.h"

namespace OrvaneTeam {

void UnoccupiedHutEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  TextWellcome = ChoiceDaySteps::TradeText(_dayConfigEntity.type, TextWellcome);
  ChoiceDaySteps::Story(TextWellcome, {}, _dayConfigEntity, true);
}

void UnoccupiedHutEvent::StartEventSequence() {
  UnoccupiedHutPanel* panel = ShowChoicePanel<UnoccupiedHutPanel>("UnoccupiedHutPanel");
  ChoiceDaySteps::ShowNext(false);
  // SetEvent is what arms the two buttons; until it runs, taps on them do nothing.
  if (panel != nullptr) panel->SetEvent(this);
}

}  // namespace OrvaneTeam
