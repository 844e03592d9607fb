#pragma once
#include <string>
#include <utility>
#include <vector>

#include "combat/SkillSystem/Ability.h"
#include "combat/Stats/CharacterName.h"

namespace OrvaneTeam {

// The defaults a hero skill's data asset is created from; the fields mirror the ability's.
struct SkillAssetData {
  std::string skillName;
  float cooldownTime = 0.0f;
  ChampClass role = ChampClass::None;
  SkillTargetTypes skillTargetType = SkillTargetTypes::self;
  float skillDamageMultiplier = 0.5f;
  DamageTypes damageType = DamageTypes::NULL_;
  float effectDuration = 0.0f;
  std::string skillAnimStateName;
  float animDelayTimeTrigger = 0.0f;
};

// The default table by skill class, in order.
const std::vector<std::pair<std::string, SkillAssetData>>& DefaultSkillTypes();

}  // namespace OrvaneTeam
