#pragma once
#include <string>
#include <vector>

#include "combat/SkillSystem/Ability.h"

namespace OrvaneTeam {

// Adds monsters around the caster to the running combat; shaped to be cast at the caster's death.
class SpawnSmallEnemies : public Ability {
 public:
  std::string smallEnemyPrefab;  // monster template key
  int spawnAmount = 2;
  float spawnRadius = 1.0f;

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
};
ENGINE_JSON_MEMBERS(SpawnSmallEnemies, ::engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(SpawnSmallEnemies, smallEnemyPrefab), ENGINE_JSON_FIELD(SpawnSmallEnemies, spawnAmount), ENGINE_JSON_FIELD(SpawnSmallEnemies, spawnRadius))

}  // namespace OrvaneTeam
