#pragma once
#include <string>
#include <unordered_map>

#include "combat/SkillSystem/SkillActive/SkillObjects/ActorData.h"

namespace OrvaneTeam {

class IOnEffectRegionApplier;

// A region skill object: tracks the actors of one tag inside its capsule and reports their entry, exit and
// time spent at a fixed rate.
class IRegionEffect {
 public:
  virtual ~IRegionEffect() = default;
  virtual void StartRegion(float radius, std::string objectTag, float timeRate) = 0;
  virtual void AddEffectHandle(IOnEffectRegionApplier* effectHandle) = 0;
  virtual void RemoveEffectHandle(IOnEffectRegionApplier* effectHandle) = 0;
  // The actors inside, by instance id.
  virtual const std::unordered_map<int, ActorData>& ListActorsInRegion() const = 0;
};

}  // namespace OrvaneTeam
