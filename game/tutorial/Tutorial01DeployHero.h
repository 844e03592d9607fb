#pragma once
#include "tutorial/TutorialRunner.h"

namespace OrvaneTeam {

// Tutorial step: the new hero placed in the squad (roster, detail, deploy, then one drag on the squad board).
class Tutorial01DeployHero : public TutorialRunner {
 public:
  static constexpr const char* RUNNER_ID = "Tut_01_Deploy_Hero";
  std::string RunnerID() const override { return RUNNER_ID; }

  // Called at the end of every squad card drag while this step runs.
  void OnHeroCardSwitched();

  static constexpr const char* kMessage = "Fennec Fox just join your team. Let set a position for him / her";

 protected:
  engine::Routine IERun() override;

 private:
  bool _heroCardSwitched = false;
};

}  // namespace OrvaneTeam
