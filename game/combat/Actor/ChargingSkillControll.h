#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// Places a pooled charge-up effect on the actor for skills that charge.
class ChargingSkillControll : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> chargingVfxPoint;

  // Takes the effect from the pool for lifeTime seconds and puts it at the charge point.
  void SetVFXCharge(engine::GameObject* chargeObject, float lifeTime);
};

}  // namespace OrvaneTeam
