#pragma once
#include "combat/SkillSystem/SkillActive/SkillObjects/HandlerRef.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IBulletSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnBulletTrigger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

// The homing skill object: each fixed step it checks its target, moves toward the target's current position by
// at most moveSpeed x step (never past it) and looks at it; within a distance of about 0.447 (squared 0.2) it
// tells the handler once and returns to the pool. A target that is gone, inactive or dead at any step sends it
// back to the pool without a hit.
class BulletSkill : public engine::Behaviour, public IBulletSkill {
 public:
  static constexpr float kArriveSqrDistance = 0.2f;

  void SetTarget(float moveSpeed, ActorController* target, IOnBulletTrigger* onBulletTrigger) override;
  void FixedUpdate() override;
  void OnDisable() override;

  bool flying() const { return _flying; }

 protected:
  void Finish();

  engine::Ref<ActorController> _target;
  float _moveSpeed = 0.0f;
  HandlerRef<IOnBulletTrigger> _onBulletTrigger;
  bool _flying = false;
};

}  // namespace OrvaneTeam
