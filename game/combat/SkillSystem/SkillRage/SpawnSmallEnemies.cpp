#include "combat/SkillSystem/SkillRage/SpawnSmallEnemies.h"

#include <cmath>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

namespace {

// A uniformly random point inside the unit circle.
engine::Vector2 InsideUnitCircle() {
  const float radius = std::sqrt(engine::Random::value());
  const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void SpawnSmallEnemies::OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& /*targetActors*/) const {
  ActorController* caster = cast.caster();
  IBattleHost* host = BattleHost::Current();
  if (!caster || !host || !host->IsBattling()) return;
  const bool hasTemplate = !smallEnemyPrefab.empty() && engine::Templates::Has(smallEnemyPrefab);
  // The caster's death stops counting for the wave only when someone takes its place: with nobody spawned, the
  // wave would otherwise never learn that the caster is gone.
  if (hasTemplate && spawnAmount > 0) host->DiscardOnDeadAction(*caster);
  for (int i = 0; i < spawnAmount; ++i) {
    if (!hasTemplate) {
      engine::Debug::LogError("SpawnSmallEnemies: the minion template '" + smallEnemyPrefab + "' is missing");
      continue;
    }
    const engine::Vector2 u = InsideUnitCircle();
    const engine::Vector3 at = caster->transform().position() + engine::Vector3{u.x * spawnRadius, 0.0f, u.y * spawnRadius};
    engine::GameObject* minion = engine::Instantiate(engine::Templates::Get(smallEnemyPrefab), at,
                                                     engine::Quaternion::Euler(0.0f, -90.0f, 0.0f),
                                                     caster->transform().parent());
    if (!minion) continue;
    if (auto* actor = minion->GetComponent<ActorController>()) host->AddToMobList(*actor);
  }
}

}  // namespace OrvaneTeam
