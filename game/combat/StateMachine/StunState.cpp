/*
 * On entry puts the actor into the idle animation at normal speed, if both actor and animator are
 * present.
 */
#include "combat/StateMachine/StunState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

void StunState::Enter() {
  if (ActorController* owner = Player())
    if (ActorAnimator* animator = owner->Animator.get()) animator->PlayAnimation(GameData::ANIM_IDLE, 1.0f);
}

}  // namespace OrvaneTeam
