/*
 * Returns a particle object to its pool in two stages: a timer stops emission, then a routine
 * checks each frame until no particle is alive and calls Recycle on the object's IObjectInPool.
 */
#include "foundation/Pool/RecycleOnParticleNoOut.h"

#include "engine/core/GameObject.h"
#include "foundation/Pool/IObjectInPool.h"
#include "foundation/Pool/ParticleSystem.h"

namespace OrvaneTeam {

void RecycleOnParticleNoOut::Awake() {
  _particleSystem = GetComponent<ParticleSystem>();
  _go = &gameObject();
}

void RecycleOnParticleNoOut::SetRecycle(float delayTime) {
  CancelRecycle();
  Invoke("StopOnTime", [this] { StopOnTime(); }, delayTime);
}

// Either stage may be pending, so both the timer and the wait are cancelled; SetRecycle relies on
// this to start over.
void RecycleOnParticleNoOut::CancelRecycle() {
  CancelInvoke("StopOnTime");
  if (waiting_.valid()) StopRoutine(waiting_);
  waiting_ = {};
}

void RecycleOnParticleNoOut::StopOnTime() {
  if (ParticleSystem* particles = _particleSystem.get()) particles->Stop(true);
  // A parked (inactive) object is not waited for: it came back some other way.
  if (_go && _go->activeInHierarchy()) waiting_ = StartRoutine(WaitForRecycle());
}

engine::Routine RecycleOnParticleNoOut::WaitForRecycle() {
  while (_go && _particleSystem && _particleSystem->IsAlive(true)) co_await engine::NextFrame{};
  // Cleared before Recycle, so a CancelRecycle made during that call finds no handle to stop.
  waiting_ = {};
  if (!_go) co_return;
  if (auto* inPool = GetComponent<IObjectInPool>()) inPool->Recycle();
}

}  // namespace OrvaneTeam
