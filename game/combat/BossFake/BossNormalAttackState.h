#pragma once
#include <string>

#include "combat/Animation/IAnimEventTrigger.h"
#include "combat/StateMachine/AttackState.h"

namespace OrvaneTeam {

// The boss's close-range attack: every 3 s, with its target within 1 unit, it plays "Attack"; the clip's
// "normalAttack" event lands the blow (the actor's final attack, physical). A controller without that state
// never sends the event, so the blow then lands with the attack itself.
class BossNormalAttackState : public AttackState, public Druvelle::IAnimEventTrigger {
 public:
  static constexpr const char* kHitEvent = "normalAttack";
  static constexpr float kCooldown = 3.0f;
  static constexpr float kReach = 1.0f;

  float cooldownTimer = 0.0f;

  void AddListenerTriggerEvent() override;
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;
  void TriggerAttack();
  void OnAnimEvent(const std::string& evtName) override;

 private:
  void Hit();
  bool HasAttackClip() const;
};

}  // namespace OrvaneTeam
