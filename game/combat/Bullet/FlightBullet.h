#pragma once
#include <memory>
#include <string>

#include "combat/Bullet/IBullet.h"
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class BaseStatusEffect;

// What the arrow, the rock and the spell share: a flight from where the bullet was placed to an aim point
// taken at firing (0.5 above the target), stepped on the fixed step so a shot lands on the same step at any
// frame rate; on arrival the status effect (1 stack), the damage (truncated) and the hit effect reach the
// target wherever it stands then. A shot without a target, or whose target is gone, deals nothing.
class FlightBullet : public engine::Behaviour, public IBullet {
 public:
  // Template key of the hit effect (a plain copy, destroyed 1 s later).
  std::string hit;
  // Put on the target with 1 stack on arrival, when set.
  std::shared_ptr<const BaseStatusEffect> baseStatusEffect;

  void OnFire(ActorController* target, float damage, ActorController* caster) override;
  void FixedUpdate() override;

  bool flying() const { return _flying; }

 protected:
  struct Flight {
    float seconds = 0.25f;
    float jumpPower = 0.0f;  // height of the arc; 0 flies straight
    bool lookAtAim = true;
    DamageTypes damageType = DamageTypes::PHYSICAL;
    // Checked every step: a target gone or dead ends the flight without a hit.
    bool followsTarget = false;
    bool destroyOnArrival = false;  // else back to the pool
  };
  virtual Flight GetFlight() const = 0;

 private:
  void Arrive();
  void Release();

  Flight _flight;
  engine::Ref<ActorController> _target;
  engine::Ref<ActorController> _caster;
  float _damage = 0.0f;
  engine::Vector3 _start{};
  engine::Vector3 _aim{};
  float _elapsed = 0.0f;
  bool _flying = false;
};

}  // namespace OrvaneTeam
