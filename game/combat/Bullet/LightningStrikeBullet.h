#pragma once
#include "combat/Bullet/IBullet.h"
#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// Strikes where it was placed: the damage (MAGIC) to a living target at once, after timeDuration the same
// damage to every living actor of the target's side within distanceAOE of it (the target too), and back to the
// pool after another timeDuration. Timed on the fixed step.
class LightningStrikeBullet : public engine::Behaviour, public IBullet {
 public:
  float timeDuration = 0.5f;
  float distanceAOE = 1.0f;

  void OnFire(ActorController* target, float damage, ActorController* caster) override;

 private:
  engine::RoutineHandle _routine;
};

}  // namespace OrvaneTeam
