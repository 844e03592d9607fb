#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: two free chests opened in the shop.
class Tutorial03ClaimChest : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_03_Claim_Chest";
  std::string RunnerID() const override { return RUNNER_ID; }

 protected:
  engine::Routine IERun() override;
};

}  // namespace OrvaneTeam
