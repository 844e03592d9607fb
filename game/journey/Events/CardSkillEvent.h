#pragma once
#include <memory>

#include "engine/time/Routine.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Events/SkillChoiceOffer.h"

namespace OrvaneTeam {

class SkillCard;

// A card-skill day: the party may pick a skill; the three-card choice opens with the game paused and the
// pick ends the day. The day listens only until its first pick, so a later choice (a level-up caused by the
// day's own rewards) does not end it again.
class CardSkillEvent : public BaseEvent {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void HandleSkillChosen(std::shared_ptr<SkillCard> skill);
  engine::Routine DoneEvent();

 private:
  engine::Routine OfferRoutine();
  SkillChoiceWait _wait;
};

}  // namespace OrvaneTeam
