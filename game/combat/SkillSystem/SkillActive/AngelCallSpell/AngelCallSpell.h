#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A spinning angel over the weakest ally and the angel blessing on it.
class AngelCallSpell : public HeroSkill {
 public:
  std::string angelPrefab;
  float duration = 3.0f;
  std::string angelBlessStatus;
  float rotationSpeed = 360.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(AngelCallSpell, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(AngelCallSpell, angelPrefab), ENGINE_JSON_FIELD(AngelCallSpell, duration), ENGINE_JSON_FIELD(AngelCallSpell, angelBlessStatus), ENGINE_JSON_FIELD(AngelCallSpell, rotationSpeed))

}  // namespace OrvaneTeam
