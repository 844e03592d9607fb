/*
 * Tracks particles purely as a list of ages. Update ages and expires them, then turns the emission
 * rate into whole new particles through Emit. Play and Stop only switch that emission, so live
 * particles keep ageing after a stop.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.emitting_ = true; });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.ages_.clear(); });
}

void ParticleSystem::Emit(int count) {
  // A zero or negative count adds nothing.
  for (int i = 0; i < count; ++i) ages_.push_back(0.0f);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return !ages_.empty();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (!p->ages_.empty()) return true;
  return false;
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  for (float& age : ages_) age += dt;
  // Expiry comes before emission, so new particles start at age 0 and are not aged by the frame
  // that made them.
  std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
  if (emitting_ && rateOverTime > 0) {
    emitDebt_ += rateOverTime * dt;
    // Carries the fraction over: at 10 per second and a 0.25 s frame, 2.5 emits 2 and keeps 0.5,
    // so the next frame emits 3.
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
}

}  // namespace engine
