#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// The sword wave: homes on its target on the fixed step and bursts within 0.1 units, hitting every opponent
// of the caster within explosionRadius once. A lost target or 4 s without arriving destroys it unburst.
class SwordChiProjectile : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float damageMultiplier = 0.0f;
  float explosionRadius = 0.0f;
  engine::Ref<engine::GameObject> caster;
  float speed = 10.0f;
  float timer = 4.0f;

  void Initialize(engine::GameObject* caster, engine::Transform* target, float damageMultiplier, float explosionRadius);
  void FixedUpdate() override;
  void Explode();

 private:
  bool _done = false;
};

}  // namespace OrvaneTeam
