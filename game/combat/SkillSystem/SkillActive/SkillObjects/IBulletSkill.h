#pragma once

namespace OrvaneTeam {
class IOnBulletTrigger;
}

namespace OrvaneTeam {

class ActorController;

// A homing skill object: flies at moveSpeed units per second to the target and tells the handler on arrival.
class IBulletSkill {
 public:
  virtual ~IBulletSkill() = default;
  virtual void SetTarget(float moveSpeed, ActorController* target, IOnBulletTrigger* onBulletTrigger) = 0;
};

}  // namespace OrvaneTeam
