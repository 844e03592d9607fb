#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// A card-granted effect applied to one hero.
class SkillEffect {
 public:
  virtual ~SkillEffect() = default;
  // Effects are shared assets: applying one changes the hero, never the effect.
  virtual void ApplyEffect(ActorController* /*actor*/) const {}
};

// The card-granted effects of one hero: adding one applies it to the hero once.
class ContainSkillPlayer : public engine::Behaviour {
 public:
  engine::Ref<ActorController> actorController;
  std::vector<std::shared_ptr<const SkillEffect>> activeSkills;

  void AddSkill(const std::shared_ptr<const SkillEffect>& skill);
};

}  // namespace OrvaneTeam
