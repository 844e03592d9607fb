#pragma once
#include "combat/Bullet/IBullet.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

// The plain bullet: flies straight at its target on the fixed step and deals its damage on arrival, then
// returns to the pool. A target that is gone or dead before it arrives takes nothing.
class StraightBullet : public engine::Behaviour, public IBullet {
 public:
  float speed = 12.0f;
  float hitDistance = 0.3f;

  void OnFire(ActorController* target, float damage, ActorController* caster) override;
  void FixedUpdate() override;

 private:
  void Finish();

  engine::Ref<ActorController> _target;
  engine::Ref<ActorController> _caster;
  float _damage = 0.0f;
  bool _flying = false;
};

}  // namespace OrvaneTeam
