#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "combat/Cards/CardSkillBase.h"
#include "foundation/Config/RewardData.h"

namespace OrvaneTeam {

// Raises one statistic of a group of heroes and/or of the named hero by a whole percent; the lasting ones go
// into the game copy and are mirrored into the final copy at once.
class CardCommonBuff : public CardSkillBase {
 public:
  BuffType buffType = BuffType::ATK;
  int32_t percentBuff = 0;
  // The latest report's rewards: emptied at the start of each step.
  std::vector<RewardData> rewardDatas;

  using CardSkillBase::ApplySkillEffect;
  void ApplySkillEffect(const std::vector<ActorController*>& squad) override;
  std::unique_ptr<CardSkillBase> Clone() const override { return std::make_unique<CardCommonBuff>(*this); }

  // The reward kind a buff is reported as; none for a value outside the enumeration.
  static std::optional<RewardType> RewardTypeOf(BuffType type);
  // Applies the buff to one hero (a fallen one is skipped).
  void ApplyBuff(ActorController& hero) const;

 private:
  void Report();
};
ENGINE_JSON_MEMBERS(CardCommonBuff, ::engine::json::Inherit<CardSkillBase>(), ENGINE_JSON_FIELD(CardCommonBuff, buffType),
                    ENGINE_JSON_FIELD(CardCommonBuff, percentBuff))

}  // namespace OrvaneTeam
