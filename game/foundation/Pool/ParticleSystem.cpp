/*
 * Simulates particles as a list of ages. Emission adds entries at age zero, while Update ages them
 * and drops those that reach startLifetime. Play and Stop only switch the continuous emission, so
 * after Stop the live particles run out their time and IsAlive then turns false.
 */
#include "foundation/Pool/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    emitting_ = true;
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren) {
  if (!withChildren) {
    emitting_ = false;
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->emitting_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) ages_.push_back(0.0f);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return !ages_.empty();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (!p->ages_.empty()) return true;
  return false;
}

void ParticleSystem::Update() {
  const float dt = engine::Time::deltaTime();
  for (float& age : ages_) age += dt;
  std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
  // The fraction of a particle left over is carried to the next frame: at 10 per second with 0.25
  // s frames the debt is 2.5, so 2 are emitted, and the next frame emits 3.
  if (emitting_ && rateOverTime > 0) {
    emitDebt_ += rateOverTime * dt;
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
  }
}

}  // namespace OrvaneTeam
