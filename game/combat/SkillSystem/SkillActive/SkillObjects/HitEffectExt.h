#pragma once
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// Plays the timed hit effects of skills and projectiles on a struck actor.
class HitEffectExt {
 public:
  // Plays the list on `target` through the HitEffect on its object (added when missing). Nothing for an empty
  // list, a missing target or one that is not active.
  static void ApplyHitVfx(const std::vector<VfxEffectData>& vfxHitEffects, engine::Transform* target);
  // Spawns one effect at once from the pool with life time `duration`, at the target's position plus the offset
  // with its rotation, parented to it unless `dontSetParent`; plays its particles. None when the template is
  // unknown or the pool gives nothing.
  static engine::GameObject* CreateVfx(const VfxEffectData& vfxEffectData, engine::Transform* target);
};

}  // namespace OrvaneTeam
