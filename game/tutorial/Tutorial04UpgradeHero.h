#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: a first hero upgrade and the gear tab.
class Tutorial04UpgradeHero : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_04_Upgrade_Hero";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
