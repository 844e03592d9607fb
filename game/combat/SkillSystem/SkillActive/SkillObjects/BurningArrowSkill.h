#pragma once
#include "combat/SkillSystem/SkillActive/SkillObjects/BulletSkill.h"

namespace OrvaneTeam {

// Marks the burning-arrow template; flies as a BulletSkill.
class BurningArrowSkill : public BulletSkill {};

}  // namespace OrvaneTeam
