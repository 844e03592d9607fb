#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the dungeon screen, ended by a tap anywhere.
class Tutorial06EnterDungeon : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_06_Enter_Dungeon";
  std::string RunnerID() const override { return RUNNER_ID; }

  // A touch on the screen, or the primary button released in this frame.
  static bool TappedAnywhere();
  // True while the last message waits for that tap (the earlier focus waits for its button).
  bool WaitsForATapAnywhere() const { return _waitingForTap; }

 protected:
  engine::Routine IERun() override;

 private:
  bool _waitingForTap = false;
};

}  // namespace OrvaneTeam
