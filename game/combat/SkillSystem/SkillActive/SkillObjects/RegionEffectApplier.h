#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "combat/SkillSystem/SkillActive/SkillObjects/HandlerRef.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnEffectRegionApplier.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IRegionEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class CapsuleCollider;
}

namespace OrvaneTeam {

// A region on an object with a trigger capsule: actors with the tag enter (reported at once with timePassed 0),
// count the time they spend inside on the fixed step and are reported with the whole multiples of the rate
// that have passed (keeping the remainder), and leave (reported once; disabling reports everyone still inside).
// Actors below 1 health neither count nor report.
class RegionEffectApplier : public engine::Behaviour, public IRegionEffect {
 public:
  float capsuleHeight = 20.0f;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void StartRegion(float radius, std::string objectTag, float timeRate) override;
  void AddEffectHandle(IOnEffectRegionApplier* effectHandle) override;
  void RemoveEffectHandle(IOnEffectRegionApplier* effectHandle) override;
  const std::unordered_map<int, ActorData>& ListActorsInRegion() const override { return _listActorsInRegion; }

  bool ready() const { return _ready; }
  // One pass over the actors inside with `deltaTime` (what each fixed step runs).
  void CountTime(float deltaTime);

 private:
  template <class F>
  void ForEachHandler(F&& call);

  std::string _objectTag;
  std::unordered_map<int, ActorData> _listActorsInRegion;
  engine::Ref<engine::CapsuleCollider> _capsuleCollider;
  float _timeRate = 1.0f;
  bool _ready = false;
  std::vector<HandlerRef<IOnEffectRegionApplier>> _onEffectRegions;
  int _hpRegenPerSecond = 0;  // not read
};

}  // namespace OrvaneTeam
