#pragma once
#include <functional>
#include <vector>

#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrowProjectile.h"

namespace OrvaneTeam {

// The ice shot: a straight shot that hands the actor it struck to its callback.
class IceSpellProjectile : public FrostArrowProjectile {
 public:
  std::function<void(ActorController*)> hitCallback;

  void Initialize(engine::Vector3 direction, float moveSpeed, ActorController* shooter, float amount, bool isCritical,
                  const std::vector<VfxEffectData>& hitEffects, std::function<void(ActorController*)> callback);

 protected:
  void AfterHit(ActorController& actor) override;
};

}  // namespace OrvaneTeam
