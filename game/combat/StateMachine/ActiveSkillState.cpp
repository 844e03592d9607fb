/*
 * Casts the active skill through the owner's slot: entry reads the duration and starts listening
 * before it either plays the action clip, which leaves activation to the clip's event, or
 * activates the slot at once.
 */
#include "combat/StateMachine/ActiveSkillState.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/SkillActive.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

void ActiveSkillState::Enter() {
  ActorController* owner = Player();
  if (owner) engine::Debug::Log(owner->gameObject().name() + " Active Skill State Enter");
  _animDuration = ReadDuration();
  Listen(true);
  if (hasActionAnimEvent) {
    PlayAction();
  } else {
    Activate();
  }
}

void ActiveSkillState::Exit() { Listen(false); }

void ActiveSkillState::Activate() {
  if (ActorController* owner = Player())
    if (SkillActive* slot = owner->GetSkillActive()) slot->ActivateSkill();
}

}  // namespace OrvaneTeam
