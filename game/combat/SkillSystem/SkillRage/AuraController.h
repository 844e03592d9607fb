#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;
class TargetDetector;

// The aura object: grows for 0.5 s while spinning, then hits the caster's enemies within range every
// damageInterval seconds (once with an interval of 0) until its life span ends, follows the caster, and
// shrinks away. Its passes are timed on the fixed step; the growth and spin are looks.
class AuraController : public engine::Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.5f;

  int damage = 0;
  float damageInterval = 0.0f;
  float range = 0.0f;
  std::string VFX;
  float lifeSpan = 0.0f;
  float spinSpeed = 0.0f;
  engine::Ref<TargetDetector> detector;
  engine::Ref<engine::Transform> userTransform;
  engine::Ref<ActorController> casterActorController;
  std::vector<engine::Ref<ActorController>> targets;
  engine::Ref<engine::GameObject> VFXHolder;

  void Initialize(int damage, float damageInterval, float range, std::string vfx, float lifeSpan, float spinSpeed,
                  TargetDetector* detector, engine::Transform* userTransform, ActorController* caster);
  void StopAura();
  void FixedUpdate() override;
  void Update() override;
  // Damage passes dealt so far.
  int passes() const { return _passes; }

 private:
  engine::Routine AuraRoutine();
  void DamagePass();

  engine::RoutineHandle _routine;
  bool _stopped = false;
  int _passes = 0;
};

}  // namespace OrvaneTeam
