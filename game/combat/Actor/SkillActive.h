#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class Ability;
class ActorController;

// A hero's active-skill slot: the skill, whether it may be cast now, the cast and its cooldown. The slot
// starts closed; it opens when a first cooldown has run out.
class SkillActive : public engine::Behaviour {
 public:
  std::shared_ptr<const Ability> skillActiveAbility;
  engine::Event<> OnActiveSkillUsed;

  void Init(ActorController* player) { _player = player; }
  // The cooldown routine ends with the object.
  void OnDisable() override { _coolingDown = false; }
  bool CanUse() const;
  void ActivateSkill();
  void UseSkillActiveAbility(engine::Transform* target, float multiplier);
  // Restarts the cooldown from the beginning.
  void StartCoolDown();
  // Opens a slot that has never cooled down (melee heroes enter no state that starts the cooldown).
  void StartFirstCoolDown();

 private:
  engine::Ref<ActorController> _player;
  bool _canUseSkill = false;
  bool _coolingDown = false;
  engine::RoutineHandle _coolDown;
};

}  // namespace OrvaneTeam
