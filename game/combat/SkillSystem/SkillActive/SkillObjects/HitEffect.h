#pragma once
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

// Added on demand to a struck actor's hit point and reused for every later hit: spawns each entry of a hit's
// list once its timeTrigger has passed since that hit (counted per rendered frame; these are looks only). Every
// hit runs on its own copy of its list, so overlapping hits neither drop nor hurry each other's effects.
class HitEffect : public engine::Behaviour {
 public:
  void OnHitTarget(engine::Transform* target, const std::vector<VfxEffectData>& effectData);

  // Hits whose effects have not all spawned yet.
  int runningHits() const { return _running; }

 private:
  static engine::Routine HitRoutine(engine::Ref<HitEffect> self, engine::Ref<engine::Transform> target,
                                    std::vector<VfxEffectData> effects);

  int _running = 0;
};

}  // namespace OrvaneTeam
