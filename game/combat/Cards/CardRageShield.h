#pragma once
#include <memory>

#include "combat/Cards/CardSkillBase.h"

namespace OrvaneTeam {

class SkillEffect;

// The epic card: attaches its effect to each living hero of its group, once per hero.
class CardRageShield : public CardSkillBase {
 public:
  std::shared_ptr<const SkillEffect> skillEffect;

  using CardSkillBase::ApplySkillEffect;
  void ApplySkillEffect(const std::vector<ActorController*>& squad) override { ApplySkillEffectToTargets(squad); }
  void ApplySkillEffectToTargets(const std::vector<ActorController*>& squad);
  std::unique_ptr<CardSkillBase> Clone() const override { return std::make_unique<CardRageShield>(*this); }

  // The effect's content key (the JSON member); setting it loads the effect.
  std::string SkillEffectKey() const { return _effectKey; }
  void SetSkillEffectKey(const std::string& key);

 private:
  std::string _effectKey;
};
ENGINE_JSON_MEMBERS(CardRageShield, ::engine::json::Inherit<CardSkillBase>(),
                    ::engine::json::Property("skillEffect", &CardRageShield::SkillEffectKey,
                                             &CardRageShield::SetSkillEffectKey))

}  // namespace OrvaneTeam
