/*
 * Holds the tidal wave skill's tunable values and maps them to JSON; a cast passes them on to the
 * projectile.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/SkillSystem/HeroSkill.h"

namespace OrvaneTeam {

// A wave along the world's +X axis that strikes and knocks back each enemy once.
class TidalWave : public HeroSkill {
 public:
  // Template key; a cast spawns nothing when it is empty or unknown.
  std::string tidalWavePrefab;
  // Units per second: 25 over a life of 5 s covers about 125 units.
  float spearSpeed = 25.0f;
  // Fraction of the caster's final attack: 0.5 with 80 attack gives 40.
  float damagePercent = 0.5f;
  float lifeTime = 5.0f;
  float knockBackDistance = 2.0f;
  // Bit mask of layers to hit; 0 falls back to the owner's enemy layers.
  std::uint32_t enemyLayer = 0;
  engine::Vector3 spawnPositionOffset{};

  void OnAnimTimeTrigger(AbilityRuntime& cast, const std::vector<ActorController*>& targetActors) const override;
  std::vector<float> SpawnPositionOffsetList() const { return {spawnPositionOffset.x, spawnPositionOffset.y, spawnPositionOffset.z}; }
  void SetSpawnPositionOffsetList(const std::vector<float>& xyz) { spawnPositionOffset = Vector3FromList(xyz); }
};
ENGINE_JSON_MEMBERS(TidalWave, ::engine::json::Inherit<HeroSkill>(), ENGINE_JSON_FIELD(TidalWave, tidalWavePrefab), ENGINE_JSON_FIELD(TidalWave, spearSpeed), ENGINE_JSON_FIELD(TidalWave, damagePercent), ENGINE_JSON_FIELD(TidalWave, lifeTime), ENGINE_JSON_FIELD(TidalWave, knockBackDistance), ENGINE_JSON_FIELD(TidalWave, enemyLayer), ::engine::json::Property("spawnPositionOffset", &TidalWave::SpawnPositionOffsetList, &TidalWave::SetSpawnPositionOffsetList))

}  // namespace OrvaneTeam
