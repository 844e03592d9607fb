#pragma once

namespace OrvaneTeam {

class ActorController;

// What a skill is told when its melee object strikes.
class IOnMeleeTrigger {
 public:
  virtual ~IOnMeleeTrigger() = default;
  virtual void OnTriggerTarget(ActorController* actor) = 0;
};

}  // namespace OrvaneTeam
