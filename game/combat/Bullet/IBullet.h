#pragma once

namespace OrvaneTeam {

class ActorController;

// A pooled bullet fired by a ranged attack: it flies at `target` and deals `damage` from `caster`.
class IBullet {
 public:
  virtual ~IBullet() = default;
  virtual void OnFire(ActorController* target, float damage, ActorController* caster) = 0;
};

}  // namespace OrvaneTeam
