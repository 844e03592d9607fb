#pragma once
// The least of a particle system the pool needs until the engine has one: emission that can be stopped, and
// particles that live out their lifetime in game time.
#include <vector>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

class ParticleSystem : public engine::Behaviour {
 public:
  float startLifetime = 1.0f;  // seconds of game time
  float rateOverTime = 0.0f;   // particles per second while emitting

  void Play(bool withChildren = true);
  // Stops emitting; particles already emitted live out their time.
  void Stop(bool withChildren = true);
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  // Live particles here (and in the children's systems).
  bool IsAlive(bool withChildren = true) const;

  void Update() override;

 private:
  bool emitting_ = true;
  float emitDebt_ = 0.0f;
  std::vector<float> ages_;
};

}  // namespace OrvaneTeam
