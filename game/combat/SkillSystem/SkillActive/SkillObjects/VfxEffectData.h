#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// One timed visual effect of a hit: spawned `timeTrigger` seconds after the hit on the struck actor, living
// `duration` seconds, parented to the actor unless `dontSetParent`.
struct VfxEffectData {
  // Template key of the effect object.
  std::string effectPrefab;
  bool dontSetParent = false;
  float timeTrigger = 0.0f;
  float duration = 0.0f;
  // Added to the target's position, world axes.
  engine::Vector3 offsetPosition{};

  // `offsetPosition` as JSON: [x, y, z].
  std::vector<float> OffsetList() const { return {offsetPosition.x, offsetPosition.y, offsetPosition.z}; }
  void SetOffsetList(const std::vector<float>& xyz);
};

ENGINE_JSON_MEMBERS(VfxEffectData, ENGINE_JSON_FIELD(VfxEffectData, effectPrefab),
                    ENGINE_JSON_FIELD(VfxEffectData, dontSetParent), ENGINE_JSON_FIELD(VfxEffectData, timeTrigger),
                    ENGINE_JSON_FIELD(VfxEffectData, duration),
                    ::engine::json::Property("offsetPosition", &VfxEffectData::OffsetList,
                                             &VfxEffectData::SetOffsetList))

// [x, y, z] to a vector; missing components are 0.
engine::Vector3 Vector3FromList(const std::vector<float>& xyz);

}  // namespace OrvaneTeam
