#pragma once

namespace OrvaneTeam {
class IOnMeleeTrigger;
}

namespace OrvaneTeam {

class ActorController;

// A melee skill object: reports its target to the handler one step later.
class IMeleeSkill {
 public:
  virtual ~IMeleeSkill() = default;
  virtual void SetTarget(ActorController* actor, IOnMeleeTrigger* onMeleeTrigger) = 0;
};

}  // namespace OrvaneTeam
