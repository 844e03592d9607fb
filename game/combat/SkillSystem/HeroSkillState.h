#pragma once
#include <unordered_map>

#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

class HeroSkillTrigger;

// What every hero skill keeps in one caster's runtime: the caster's trigger for the skill (what strike, bullet
// and region objects call back) and the count of its regions.
class HeroSkillState : public AbilityRuntimeState {
 public:
  engine::Ref<HeroSkillTrigger> trigger;
  int regions = 0;  // regions opened, for their lift keys
};

}  // namespace OrvaneTeam
