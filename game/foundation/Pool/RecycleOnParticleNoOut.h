#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "foundation/Pool/IRecycleHandle.h"

namespace OrvaneTeam {

class ParticleSystem;

// For particle effects: after the delay it stops emission (children included) and returns the object once
// the last particle has died.
class RecycleOnParticleNoOut : public engine::Behaviour, public IRecycleHandle {
 public:
  void Awake() override;
  void SetRecycle(float delayTime) override;
  void CancelRecycle() override;
  void StopOnTime();

 private:
  engine::Routine WaitForRecycle();

  engine::Ref<ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> _go;
  engine::RoutineHandle waiting_;
};

}  // namespace OrvaneTeam
