#pragma once

namespace OrvaneTeam {

class ActorController;

// What a skill is told by its region: an actor entered (timePassed 0) or spent whole multiples of the rate inside (timePassed), or left.
class IOnEffectRegionApplier {
 public:
  virtual ~IOnEffectRegionApplier() = default;
  virtual void OnEnterEffectRegion(ActorController* actor, float timePassed) = 0;
  virtual void OnExitEffectRegion(ActorController* actor) = 0;
};

}  // namespace OrvaneTeam
