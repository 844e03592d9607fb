/*
 * Turns trigger contacts into damage, while something else does the moving. Initialize supplies
 * damage, owner and effects but leaves targetLayer as it was set; OnTriggerEnter then filters each
 * contact by layer and by actor. A hit does not use the object up, so one flight can strike
 * several actors.
 */
#include "combat/Bullet/BurningArrowProjectile.h"

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace OrvaneTeam {

void BurningArrowProjectile::Initialize(DamageTypes type, ActorController* arrowOwner, float amount,
                                        const std::vector<VfxEffectData>& vfxHitEffectData) {
  dmgType = type;
  owner = arrowOwner;
  damage = amount;
  _vfxHitEffectData = vfxHitEffectData;
}

void BurningArrowProjectile::OnTriggerEnter(engine::Collider& other) {
  std::uint32_t layers = targetLayer;
  // Without a layer of its own the arrow strikes its owner's enemies, whichever side that is.
  if (layers == 0)
    if (ActorController* shooter = owner.get())
      if (ActorDetection* detection = shooter->ActorDetect()) layers = detection->enemyLayer();
  engine::GameObject& hitObject = other.gameObject();
  // The mask holds one bit per layer: layer 3 tests the value 8. A mask still 0 here, as when the
  // owner is gone, matches nothing.
  if ((layers & (1u << hitObject.layer())) == 0) return;
  ActorController* actor = hitObject.GetComponent<ActorController>();
  if (actor == nullptr || actor == owner.get()) return;
  HitEffectExt::ApplyHitVfx(_vfxHitEffectData, actor->impactVfxPoint.get());
  actor->TakeDamage(static_cast<int>(damage), dmgType, nullptr, false, false);
}

}  // namespace OrvaneTeam
