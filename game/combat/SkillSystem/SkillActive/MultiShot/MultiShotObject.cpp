/*
 * Anchors an arrow's hit effects to the struck actor's root transform.
 */
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotObject.h"

#include "combat/Actor/ActorController.h"

namespace OrvaneTeam {

engine::Transform* MultiShotObject::HitPoint(ActorController& actor) const { return &actor.transform(); }

}  // namespace OrvaneTeam
