#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the idle reward claimed on the travel screen.
class Tutorial07ClaimAFK : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_07_Claim_AFK";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
