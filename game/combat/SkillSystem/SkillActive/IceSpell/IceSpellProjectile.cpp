/*
 * Adds a callback to the straight shot, which inherits its flight and hit filtering.
 */
#include "combat/SkillSystem/SkillActive/IceSpell/IceSpellProjectile.h"

namespace OrvaneTeam {

void IceSpellProjectile::Initialize(engine::Vector3 direction, float moveSpeed, ActorController* shooter, float amount,
                                    bool isCritical, const std::vector<VfxEffectData>& hitEffects,
                                    std::function<void(ActorController*)> callback) {
  FrostArrowProjectile::Initialize(direction, moveSpeed, shooter, amount, isCritical, hitEffects);
  hitCallback = std::move(callback);
}

// Runs after the damage and before the hit effects. The check matters because calling an empty
// std::function throws.
void IceSpellProjectile::AfterHit(ActorController& actor) {
  if (hitCallback) hitCallback(&actor);
}

}  // namespace OrvaneTeam
