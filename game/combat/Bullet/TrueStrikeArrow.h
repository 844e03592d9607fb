#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {
class ActorController;
}

// The true-strike arrow (a plain copy, destroyed at the end): flies at `speed` to 0.5 above its target on the
// fixed step and, within 0.1 units, deals a critical strike: truncate(the caster's live critMultipleDamage x
// live attack) MAGIC damage. A target that disappears destroys it without a hit.
class TrueStrikeArrow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> caster;
  float speed = 15.0f;
  engine::Ref<OrvaneTeam::ActorController> casterActorController;

  void Initialize(engine::Transform* caster, engine::Transform* target);
  void FixedUpdate() override;

 private:
  bool _done = false;
};
