#pragma once
#include "combat/StateMachine/State.h"
#include "engine/core/Event.h"

namespace OrvaneTeam {

// What the melee and ranged attack states share: the attack interval (1 / attackSpeed, 1 s when that is 0 or
// less), the animation speed that fits the swing into it, and the swing timer with its rage gain.
class AttackState : public State {
 public:
  static constexpr const char* waitingAttack = "WaitingAttack";
  static constexpr float kRagePerSwing = 0.1f;

  // Raised on entering the state and on every landed melee hit or fired bullet.
  engine::Event<> OnAttackStateTrigger;

  void Enter() override;
  void LogicUpdate() override;
  virtual void GetAnimationLength() {}
  void TriggerAttack() { OnAttackStateTrigger.Invoke(); }

  float timer = 0.0f;
  float timeBetweenAttack = 0.0f;
  float clipLength = 0.0f;
  float speed = 1.0f;

  static float AttackInterval(float attackSpeed) { return attackSpeed > 0.0f ? 1.0f / attackSpeed : 1.0f; }
  static float AnimationSpeed(float interval, float clipSeconds) {
    return interval >= clipSeconds ? 1.0f : clipSeconds / interval;
  }

 protected:
  void CaculatorTime();
  // After the shared step: the rage skill when rage is full, else the active skill when ready, then face
  // the target.
  void CheckSkillsAndFace();
};

}  // namespace OrvaneTeam
