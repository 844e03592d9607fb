#pragma once

namespace OrvaneTeam {

class SkillDevContext;

// Builds the skill test bench in the active scene: the controller with its object pool, one dummy hero per
// class (the classless one casts the monsters' abilities), two dummy monsters, and every ability asset of the
// content's ability label.
class SkillBenchScene {
 public:
  static SkillDevContext* Build();
};

}  // namespace OrvaneTeam
