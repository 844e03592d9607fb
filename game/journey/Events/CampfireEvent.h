#pragma once
#include <string>

#include "engine/time/Routine.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

class IRunHero;

// A campfire: heal every living hero by `percentHealing` of its maximum health, or revive the first fallen
// hero of the squad.
class CampfireEvent : public BaseEvent {
 public:
  float percentHealing = 0.6f;
  std::string TextWellcome = "The party arrives at a warm and inviting campfire.";

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void OptionHealHP();
  void OptionReviceHero();
  engine::Routine RunEndEvent();
  engine::Routine WaitingPlayerBackPos(IRunHero* hero);
  static bool CharacterReady(IRunHero* hero);
};

}  // namespace OrvaneTeam
