#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the second tutorial battle, started from the home screen's Go.
class Tutorial02SecondLevel : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_02_Second_Level";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
