#pragma once
#include <memory>

#include "combat/Actor/ContainSkillPlayer.h"
#include "engine/json/Json.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

// At each wave start the hero's final attack speed is multiplied for `duration` seconds of game time.
class ZealousSkillEffect : public SkillEffect {
 public:
  float attackSpeedMultiplier = 1.5f;
  float duration = 5.0f;

  // Which boost of a hero is the latest: an earlier boost's end never touches a later one.
  struct BoostRecord {
    unsigned generation = 0;
  };

  void ApplyEffect(ActorController* actor) const override;
  // One boost: takes the rise, waits, and gives back exactly what it took unless a later boost or a rebuild of
  // the final copy came in between.
  static engine::Routine BoostAttackSpeed(ActorController* actor, std::shared_ptr<BoostRecord> record,
                                          float multiplier, float seconds);
};
ENGINE_JSON(ZealousSkillEffect, attackSpeedMultiplier, duration)

}  // namespace OrvaneTeam
