/*
 * Casts the slot's skill and closes the slot until a routine has waited out the cooldown. CanUse
 * is not checked by the cast methods, so callers ask it first.
 */
#include "combat/Actor/SkillActive.h"

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/Actor/FixedWait.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

bool SkillActive::CanUse() const {
  const ActorController* player = _player.get();
  return skillActiveAbility != nullptr && player != nullptr && player->battleState == BattleState::Attack &&
         _canUseSkill && player->FinalStats().health > 0;
}

void SkillActive::ActivateSkill() {
  OnActiveSkillUsed.Invoke();
  UseSkillActiveAbility(nullptr, 1.0f);
}

void SkillActive::UseSkillActiveAbility(engine::Transform* target, float multiplier) {
  if (!skillActiveAbility) return;
  skillActiveAbility->Activate(AbilityContext(_player.get(), target, multiplier));
  StartCoolDown();
}

void SkillActive::StartCoolDown() {
  if (!skillActiveAbility) return;
  // Only one wait may run, or an older one would reopen the slot early.
  StopRoutine(_coolDown);
  _canUseSkill = false;
  _coolingDown = true;
  _coolDown = StartRoutine([](SkillActive* self, float seconds) -> engine::Routine {
    co_await WaitFixedSeconds(seconds);
    self->_canUseSkill = true;
    self->_coolingDown = false;
  }(this, skillActiveAbility->cooldownTime));
}

void SkillActive::StartFirstCoolDown() {
  // Both flags are also false after a disable in mid-cooldown, so this call then starts a full
  // cooldown again.
  if (!_canUseSkill && !_coolingDown) StartCoolDown();
}

}  // namespace OrvaneTeam
