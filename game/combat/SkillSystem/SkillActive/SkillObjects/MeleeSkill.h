#pragma once
#include "combat/SkillSystem/SkillActive/SkillObjects/HandlerRef.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IMeleeSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnMeleeTrigger.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

// The melee skill object: one fixed step after SetTarget it reports its target to the handler and returns to
// the pool.
class MeleeSkill : public engine::Behaviour, public IMeleeSkill {
 public:
  void SetTarget(ActorController* actor, IOnMeleeTrigger* onMeleeTrigger) override;

 private:
  engine::Ref<ActorController> _target;
  HandlerRef<IOnMeleeTrigger> _onMeleeTrigger;
  engine::RoutineHandle _routine;
};

}  // namespace OrvaneTeam
