#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the first tutorial battle.
class Tutorial00FirstLevel : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_00_First_Level";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
