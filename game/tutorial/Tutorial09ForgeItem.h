#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the stone forge.
class Tutorial09ForgeItem : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_09_Forge_Item";
  std::string RunnerID() const override { return RUNNER_ID; }

  // How long the step looks for the forge screen once its button was tapped (or skipped) before going on.
  static constexpr int kForgeWaitFrames = 120;

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
