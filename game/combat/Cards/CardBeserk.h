#pragma once
#include <cstdint>

#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

// Legendary: each living hero of the group trades maximum health for attack, in the game copy, for the run.
class CardBeserk : public CardSkillBase {
 public:
  int32_t percentATKBuff = 0;
  int32_t percentMaxHpDeBuff = 0;

  using CardSkillBase::ApplySkillEffect;
  void ApplySkillEffect(const std::vector<ActorController*>& squad) override { ApplySkillEffectToTargets(squad); }
  void ApplySkillEffectToTargets(const std::vector<ActorController*>& squad);
  std::unique_ptr<CardSkillBase> Clone() const override { return std::make_unique<CardBeserk>(*this); }
};
ENGINE_JSON_MEMBERS(CardBeserk, ::engine::json::Inherit<CardSkillBase>(), ENGINE_JSON_FIELD(CardBeserk, percentATKBuff),
                    ENGINE_JSON_FIELD(CardBeserk, percentMaxHpDeBuff))

}  // namespace OrvaneTeam
