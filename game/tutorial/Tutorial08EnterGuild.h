#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the guild button.
class Tutorial08EnterGuild : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_08_Enter_Guild";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
