#pragma once
#include <map>
#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/content/Sprite.h"

namespace OrvaneTeam {

// One hero's rage-skill banner art.
struct ChracterRageSkillData {
  engine::Sprite iconRageSkill;
  engine::Sprite characterAvartar;
  std::string skillName;
};

// The rage-skill banners by hero.
struct RageSkillConfig {
  std::map<CharacterName, ChracterRageSkillData> Data;
};

}  // namespace OrvaneTeam
