#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"

namespace OrvaneTeam {

// Skill damage on the caster's target and an ice shot that freezes the first enemy it strikes and opens a slowing region there.
class FrozenNova : public HeroSkill {
 public:
  std::string frostPrefab;
  float arrowSpeed = 20.0f;
  float delayShootBigArrow = 1.0f;
  engine::Vector3 offset{};
  std::string frozenNovaRegionVfx;
  float frozenNovaRadius = 1.0f;
  float slowEffectPercent = 0.3f;
  VfxEffectData slowVfx{};

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  void OnEnterEffectRegion(AbilityRuntime& cast, ActorController* actor, float timePassed) const override;
  void OnExitEffectRegion(AbilityRuntime& cast, ActorController* actor) const override;
  // The ice shot struck `actor`: it freezes, and a slowing region opens where it stands.
  void OnIceHit(AbilityRuntime& cast, ActorController* actor) const;
  std::vector<float> OffsetList() const { return {offset.x, offset.y, offset.z}; }
  void SetOffsetList(const std::vector<float>& xyz) { offset = Vector3FromList(xyz); }
};
ENGINE_JSON_MEMBERS(FrozenNova, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(FrozenNova, frostPrefab), ENGINE_JSON_FIELD(FrozenNova, arrowSpeed), ENGINE_JSON_FIELD(FrozenNova, delayShootBigArrow), ::engine::json::Property("offset", &FrozenNova::OffsetList, &FrozenNova::SetOffsetList), ENGINE_JSON_FIELD(FrozenNova, frozenNovaRegionVfx), ENGINE_JSON_FIELD(FrozenNova, frozenNovaRadius), ENGINE_JSON_FIELD(FrozenNova, slowEffectPercent), ENGINE_JSON_FIELD(FrozenNova, slowVfx))

}  // namespace OrvaneTeam
