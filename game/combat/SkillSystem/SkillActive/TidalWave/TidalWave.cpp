/*
 * Spawns the wave object and hands the skill's settings to its TidalWaveProjectile, which does the
 * moving and hitting. The animation's targets are ignored.
 */
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWave.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWaveProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace OrvaneTeam {

void TidalWave::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  if (!caster || tidalWavePrefab.empty() || !engine::Templates::Has(tidalWavePrefab)) return;
  // The offset is added in world axes and does not turn with the caster.
  engine::GameObject* wave = engine::Instantiate(engine::Templates::Get(tidalWavePrefab),
                                                 caster->transform().position() + spawnPositionOffset,
                                                 engine::Quaternion::identity());
  if (!wave) return;
  // Damage is fixed at launch: 0.5 with an attack of 101 carries 50.5, and later changes to the
  // caster's attack do not alter it.
  if (auto* projectile = wave->GetComponent<TidalWaveProjectile>())
    projectile->Initialize(spearSpeed, knockBackDistance, caster,
                           damagePercent * static_cast<float>(caster->FinalStats().attack), lifeTime, enemyLayer,
                           lstHitVfxTimelines);
}

}  // namespace OrvaneTeam
