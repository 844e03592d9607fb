#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A homing fire ball that explodes at the context's target (or the caster's nearest enemy).
class FireBall : public HeroSkill {
 public:
  std::string fireBallPrefab;
  float explosionRadius = 3.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(FireBall, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(FireBall, fireBallPrefab), ENGINE_JSON_FIELD(FireBall, explosionRadius))

}  // namespace OrvaneTeam
