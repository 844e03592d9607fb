/*
 * Plays the idle animation at normal speed on entry, and does nothing when the actor or its
 * animator is absent.
 */
#include "combat/StateMachine/IdleState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void IdleState::Enter() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_IDLE, 1.0f);
}

}  // namespace OrvaneTeam
