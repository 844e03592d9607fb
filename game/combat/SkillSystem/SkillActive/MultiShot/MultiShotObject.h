#pragma once
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrowProjectile.h"

namespace OrvaneTeam {

// One arrow of the fan: a straight shot whose hit effects play at the struck actor's own transform.
class MultiShotObject : public FrostArrowProjectile {
 protected:
  engine::Transform* HitPoint(ActorController& actor) const override;
};

}  // namespace OrvaneTeam
