/*
 * Fires the rage skill: entry listens before playing the clip or activating the rage directly, and
 * reads the duration last; exit also hides the weapon.
 */
#include "combat/StateMachine/RageSkillState/RageSkillState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Rage.h"

namespace OrvaneTeam {

void RageSkillState::Enter() {
  Listen(true);
  if (hasActionAnimEvent) {
    PlayAction();
  } else {
    Activate();
  }
  _animDuration = ReadDuration();
}

void RageSkillState::Exit() {
  Listen(false);
  ShowWeapon(false);
}

void RageSkillState::Activate() {
  if (ActorController* owner = Player())
    if (Rage* rage = owner->GetRage()) rage->ActivateRage();
}

}  // namespace OrvaneTeam
