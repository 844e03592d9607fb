/*
 * Reports a melee target to its handler one fixed step late; a SetTarget call before then replaces
 * the pending report.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/MeleeSkill.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void MeleeSkill::SetTarget(ActorController* actor, IOnMeleeTrigger* onMeleeTrigger) {
  _target = actor;
  _onMeleeTrigger = onMeleeTrigger;
  StopRoutine(_routine);
  _routine = StartRoutine([](MeleeSkill* self) -> engine::Routine {
    co_await engine::WaitForFixedUpdate{};
    ActorController* target = self->_target.get();
    IOnMeleeTrigger* handler = self->_onMeleeTrigger.get();
    // Cleared before the callback: a handler that calls SetTarget again stores a new routine,
    // which the check below finds valid, so the object is not recycled.
    self->_target = nullptr;
    self->_onMeleeTrigger = {};
    self->_routine = {};
    if (handler != nullptr) handler->OnTriggerTarget(target);
    if (!self->_routine.valid()) ObjectPoolExt::Recycle(&self->gameObject());
  }(this));
}

}  // namespace OrvaneTeam
