#pragma once
#include <string>

#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

// An unoccupied hut: rest (60 % health) or search (+10 % maximum health); either ends the day.
class UnoccupiedHutEvent : public BaseEvent {
 public:
  std::string TextWellcome = "You have found an Unoccupied Hut";

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
};

}  // namespace OrvaneTeam
