#pragma once
#include <cstdint>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/VfxEffectData.h"
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// Damage on contact while a homing skill object carries it: every actor on `targetLayer` (not the owner) whose
// collider it enters takes the damage once per contact, with the hit effects.
class BurningArrowProjectile : public engine::Behaviour {
 public:
  float maxLifetime = 5.0f;  // not read
  std::uint32_t targetLayer = 0;
  engine::Ref<ActorController> owner;
  float damage = 0.0f;
  std::vector<VfxEffectData> _vfxHitEffectData;
  bool _ready = false;  // not read
  DamageTypes dmgType = DamageTypes::PHYSICAL;

  void Initialize(DamageTypes dmgType, ActorController* owner, float damage,
                  const std::vector<VfxEffectData>& vfxHitEffectData);
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace OrvaneTeam
