/*
 * Launches one pooled spear per trigger at the cast's context target, or at the caster's current
 * target when the cast has none. The spear is taken and placed before a target is looked for, so a
 * cast without a living target has to hand it back to the pool.
 */
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearSpell.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void IcySpearSpell::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster) return;
  engine::GameObject* spear = AbilityRuntime::TakeFromPool(spearPrefab);
  if (!spear) return;
  const engine::Transform& from = caster->transform();
  // Starts one unit ahead of the caster and one unit up.
  spear->transform().SetPosition(from.position() + from.forward() + engine::Vector3::up());
  spear->transform().SetRotation(engine::Quaternion::identity());
  auto* projectile = spear->GetComponent<IcySpearProjectile>();
  if (!projectile) return;
  // The game's casts carry no target: the spear goes at the caster's current one.
  ActorController* target = cast.ContextTarget();
  if (!target) target = caster->Target.get();
  if (target && !target->IsActorDead()) {
    engine::Debug::Log("[Ice Spear Skill] Have target");
    // Damage is fixed here from the caster's attack at launch: 0.5 with 101 attack passes 50.5,
    // and the projectile drops the fraction.
    projectile->Initialize(spearSpeed, caster, damagePercent * static_cast<float>(caster->FinalStats().attack), lifeTime,
                           enemyLayer, &target->transform(), lstHitVfxTimelines);
    return;
  }
  engine::Debug::Log("[Ice Spear Skill] No have target");
  // Nothing is thrown in this cast.
  ObjectPoolExt::Recycle(spear);
  caster->FindEnemyInBoard();
}

}  // namespace OrvaneTeam
