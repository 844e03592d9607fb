#pragma once
#include <string>

#include "engine/time/Routine.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

// An arcane tower: a popup offers to call out or explore; exploring raises the squad's attack (and, after a
// call-out, maximum health).
class ArcaneTowerEvent : public BaseEvent {
 public:
  std::string TextWellcome = "You discover arcane tower";

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  // Writes one story line and ends once it has been shown.
  engine::Routine ShowTextComeEvent(std::string text, bool haveReward);
};

}  // namespace OrvaneTeam
