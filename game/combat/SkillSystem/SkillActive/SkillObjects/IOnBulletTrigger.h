#pragma once

namespace OrvaneTeam {

class ActorController;

// What a skill is told when its homing object reaches the target.
class IOnBulletTrigger {
 public:
  virtual ~IOnBulletTrigger() = default;
  virtual void OnTriggerTarget(ActorController* actor) = 0;
};

}  // namespace OrvaneTeam
