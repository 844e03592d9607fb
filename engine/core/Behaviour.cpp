/*
 * Forwards a behaviour's requests to the engine's shared services. Enabled changes go to the
 * World, while routines and delayed calls go to the Runtime's scheduler with this behaviour as
 * their host. The only thing created here is the cancellation source, made on demand.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A behaviour not yet attached, or already destroyed, just stores the flag; the world is not
  // told.
  if (gameObject_ != nullptr && IsAlive()) World::Get().OnBehaviourEnabledChanged(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return Runtime::Instance().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (handle.valid()) Runtime::Instance().routines().Stop(handle.id);
}

void Behaviour::StopAllRoutines() { Runtime::Instance().routines().StopAll(*this); }

// Shares the scheduler call with InvokeRepeating, passing a rate of 0 for a single call.
void Behaviour::Invoke(std::string name, std::function<void()> call, float delay, bool unscaledTime) {
  Runtime::Instance().routines().Invoke(*this, std::move(name), std::move(call), delay, 0, unscaledTime);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate,
                                bool unscaledTime) {
  Runtime::Instance().routines().Invoke(*this, std::move(name), std::move(call), delay, rate, unscaledTime);
}

// A null name stands for every delayed call of this behaviour.
void Behaviour::CancelInvoke() { Runtime::Instance().routines().CancelInvoke(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Runtime::Instance().routines().CancelInvoke(*this, &name); }
bool Behaviour::IsInvoking(const std::string& name) const {
  return Runtime::Instance().routines().IsInvoking(*this, &name);
}
bool Behaviour::IsInvoking() const { return Runtime::Instance().routines().IsInvoking(*this, nullptr); }

// The source is made on the first request; asking after destruction returns a token that is
// already cancelled.
CancellationToken Behaviour::DestroyToken() {
  if (!destroySource_) destroySource_ = std::make_unique<CancellationTokenSource>();
  if (!IsAlive()) destroySource_->Cancel();
  return destroySource_->Token();
}

}  // namespace engine
