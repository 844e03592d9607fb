#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class Ability;
class ActorController;

// An actor's abilities cast in rotation (each held active for its active time, then cooling down), its
// on-death ability and its active-skill level. The rotation advances on the fixed step, and only while its
// actor attacks in a fighting combat day or a guild raid. An actor whose template gives no list takes the
// one the content's actor-ability table names for its character.
class AbilityHolder : public engine::Behaviour {
 public:
  enum class AbilityState { Ready = 0, Active = 1, Cooldown = 2 };

  engine::Ref<ActorController> controller;
  std::vector<std::shared_ptr<const Ability>> abilities;
  int currentAbilityIndex = 0;
  float activeTime = 0.0f;
  float cooldownTime = 0.0f;
  AbilityState state = AbilityState::Ready;
  bool canAttack = true;
  std::shared_ptr<const Ability> onDeadAbility;
  int initActiveSkillLv = 1;
  int maxActiveSkillLv = 2;
  int currentActiveSkillLv = 1;
  // Read the actor-ability table at start when the lists are empty.
  bool loadFromContent = true;

  int InitActiveSkillLv() const { return initActiveSkillLv; }
  int MaxActiveSkillLv() const { return maxActiveSkillLv; }
  int CurrentActiveSkillLv() const { return currentActiveSkillLv; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void ActivateOnDeadAbility(engine::Transform* target, float multiplier);
  void AddActiveAbility(std::shared_ptr<const Ability> newAbility);
  void UpgradeActiveAbility();
  bool HasMaxLevelAbility() const { return currentActiveSkillLv == maxActiveSkillLv; }
  void ResetActiveAbilityLv() { currentActiveSkillLv = initActiveSkillLv; }

 private:
  bool InFight() const;
  void ActivateAbility(const Ability& ability);
  void LoadFromContent();
};

}  // namespace OrvaneTeam
