/*
 * Takes a charge effect from an object pool for a limited time and attaches it to the charging
 * point, giving up quietly if the effect, the point or a pooled instance is missing.
 */
#include "combat/Actor/ChargingSkillControll.h"

#include "engine/core/GameObject.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void ChargingSkillControll::SetVFXCharge(engine::GameObject* chargeObject, float lifeTime) {
  engine::Transform* point = chargingVfxPoint.get();
  if (!chargeObject || !point) return;
  ObjectPoolExt::CreatePool(chargeObject, 1);
  engine::GameObject* effect = nullptr;
  if (!ObjectPoolExt::Use(chargeObject, lifeTime, effect) || !effect) return;
  effect->transform().SetParent(point, true);
  // A pooled instance may still have the pose of its last use, so position and rotation are set
  // anew.
  effect->transform().SetPosition(point->position());
  effect->transform().SetRotation(engine::Quaternion::identity());
}

}  // namespace OrvaneTeam
