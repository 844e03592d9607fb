#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

class ActorController;

// The storm object: 0.5 s after it starts, damage and a stun on each of its targets, then it lasts
// lightningDuration seconds and is destroyed. The stuns end on the stunned actors themselves, so a stun longer
// than the storm still ends.
class LightningStormController : public engine::Behaviour {
 public:
  static constexpr float kStrikeDelay = 0.5f;

  float lightningDuration = 0.0f;
  std::vector<engine::Ref<ActorController>> targets;
  int damage = 0;
  float stunDuration = 0.0f;
  bool isAOE = true;
  engine::Ref<ActorController> casterActorController;

  void Initialize(float duration, const std::vector<ActorController*>& targets, int damage, float stunDuration,
                  bool isAOE, ActorController* caster);

  // Switches the actor off for `seconds` of fight time; the switch back runs on the actor.
  static void Stun(ActorController* actor, float seconds);
};

}  // namespace OrvaneTeam
