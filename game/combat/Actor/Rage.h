#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class Ability;
class ActorController;

// The actor's rage meter: filled by hits taken and attacks started; when full during a fight the attack state
// switches to the rage skill, which fires `rageAbility` and blocks the next firing for its cooldown.
class Rage : public engine::Behaviour {
 public:
  std::shared_ptr<const Ability> rageAbility;
  engine::Ref<engine::Image> rageBar;
  engine::Event<> OnRageChanged;
  engine::Event<> OnRageSkillUsed;

  void Init(int startRage, int maxRage, ActorController* player);
  // Gains `percentage` of the maximum.
  void IncreaseRage(float percentage);
  // Gains points.
  void IncreaseRage(int ragePoint);
  bool CanUseRage() const;
  void ActivateRage();
  void ActivateRageAbility(engine::Transform* target, float multiplier);
  void InvokeOnRageChange() { OnRageChanged.Invoke(); }

  float CurrentRage() const { return _currentRage; }
  float MaxRage() const { return _maxRage; }
  bool IsDelayTime() const { return _isDelayTime; }

 private:
  void Gain(float amount);
  void UpdateBar();

  engine::Ref<ActorController> _player;
  float _currentRage = 0.0f;
  float _maxRage = 0.0f;
  bool _isDelayTime = false;
  engine::RoutineHandle _delayRoutine;
};

}  // namespace OrvaneTeam
