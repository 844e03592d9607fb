#pragma once
#include <cstdint>

#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

// Legendary: each living hero of the group trades spell damage for attack, in the game copy, for the run.
class CardBruteForce : public CardSkillBase {
 public:
  int32_t percentNormalATKBuff = 0;
  int32_t percentSpellBuff = 0;

  using CardSkillBase::ApplySkillEffect;
  void ApplySkillEffect(const std::vector<ActorController*>& squad) override { ApplySkillEffectToTargets(squad); }
  void ApplySkillEffectToTargets(const std::vector<ActorController*>& squad);
  std::unique_ptr<CardSkillBase> Clone() const override { return std::make_unique<CardBruteForce>(*this); }
};
ENGINE_JSON_MEMBERS(CardBruteForce, ::engine::json::Inherit<CardSkillBase>(),
                    ENGINE_JSON_FIELD(CardBruteForce, percentNormalATKBuff),
                    ENGINE_JSON_FIELD(CardBruteForce, percentSpellBuff))

}  // namespace OrvaneTeam
