#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the talent tree, one purchase per talent that can still rise.
class Tutorial05SkillTree : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_05_Skill_Tree";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
