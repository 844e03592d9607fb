#pragma once
#include <string>

#include "combat/Animation/IAnimEventTrigger.h"
#include "combat/StateMachine/AttackState.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// Ranged: the throw's "RangeAttack" animation event fires a pooled bullet at Target. Entering the state
// restarts the active skill's cooldown.
class RangeAttackState : public AttackState, public Druvelle::IAnimEventTrigger {
 public:
  static constexpr const char* eventKey = "RangeAttack";
  static constexpr const char* eventKeyActivePlaceHold = "ActivePlaceHold";
  std::string _animName = "Throw";
  std::string clipName = "attack3";
  // Content key of the bullet template.
  std::string bulletAddress;
  engine::Ref<engine::Transform> firePosition;
  engine::Ref<engine::Transform> bulletPlaceHold;

  void Initialize() override;
  void AddListenerTriggerEvent() override;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;
  void GetAnimationLength() override;
  void OnAnimEvent(const std::string& evtName) override;
  void Fire();

 private:
  // Takes the bullet from the pool at once when its template has been loaded (it is loaded when the state is
  // initialised, so shots land on the fixed step they are fired in), else waits for the load.
  static engine::Task<void> FireAsync(engine::Ref<RangeAttackState> self);
  void Launch(engine::GameObject* bullet);
  void ShowPlaceHold(bool visible);

  engine::Ref<engine::GameObject> _bulletTemplate;
};

}  // namespace OrvaneTeam
