#pragma once
#include <memory>

#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

class Ability;

// Gives the named hero a hero active skill, or raises its active-skill level when it already holds it.
class CardActiveSkill : public CardSkillBase {
 public:
  std::shared_ptr<const Ability> activeAbility;

  const std::shared_ptr<const Ability>& ActiveAbility() const { return activeAbility; }

  using CardSkillBase::ApplySkillEffect;
  void ApplySkillEffect(const std::vector<ActorController*>& squad) override;
  std::unique_ptr<CardSkillBase> Clone() const override { return std::make_unique<CardActiveSkill>(*this); }

  // The ability's content key (the JSON member); setting it loads the ability.
  std::string ActiveAbilityKey() const { return _abilityKey; }
  void SetActiveAbilityKey(const std::string& key);

 private:
  std::string _abilityKey;
};
ENGINE_JSON_MEMBERS(CardActiveSkill, ::engine::json::Inherit<CardSkillBase>(),
                    ::engine::json::Property("activeAbility", &CardActiveSkill::ActiveAbilityKey,
                                             &CardActiveSkill::SetActiveAbilityKey))

}  // namespace OrvaneTeam
