#pragma once
#include "combat/EffectStatus/BaseStatusEffect.h"
#include "engine/core/Math.h"

namespace OrvaneTeam {

// Slide: the holder walks back to its starting spot; on removal it looks for an enemy again.
class SlideStatusEffect : public BaseStatusEffect {
 public:
  float MoveSpeed = 5.0f;            // not read
  engine::Vector3 SlideDirection{};  // not read

  void ApplyEffect(engine::GameObject* target, int stacks, StatusEffectState& state) const override;
  void RemoveEffect(engine::GameObject* target, StatusEffectState& state) const override;

  std::vector<float> SlideDirectionList() const { return {SlideDirection.x, SlideDirection.y, SlideDirection.z}; }
  void SetSlideDirectionList(const std::vector<float>& v);
};

ENGINE_JSON_MEMBERS(SlideStatusEffect, ::engine::json::Inherit<BaseStatusEffect>(), ENGINE_JSON_FIELD(SlideStatusEffect, MoveSpeed), ::engine::json::Property("SlideDirection", &SlideStatusEffect::SlideDirectionList, &SlideStatusEffect::SetSlideDirectionList))

}  // namespace OrvaneTeam
