#pragma once
#include <functional>
#include <string>

#include "engine/time/Routine.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

class IRunHero;

// A wild cave: leave, or explore: a find (+7 % attack the first time, then +7 % maximum health, which ends
// the day) or monsters, which turn the day into a battle.
class WildCaveEvent : public BaseEvent {
 public:
  std::string TextWellcome = "You have found a Wild Cave";
  bool _isFistTime = true;
  // The explore draw: 1 a find, 0 a fight. Tests replace it.
  std::function<int()> exploreDraw;

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void OptionLeave();
  void OptionExplore();
  // Whether the hero stands back at its place (a revived hero walks there first).
  static bool CharacterReady(IRunHero* actor);

 private:
  engine::Routine LeaveRoutine();
  engine::Routine ExploreRoutine(bool found);
};

}  // namespace OrvaneTeam
