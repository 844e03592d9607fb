#pragma once
// Particles without pixels: what the game observes of a particle system is emission that can be started and
// stopped, and particles that live out their lifetime in scaled game time (counted in Update).
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  float startLifetime = 1.0f;  // seconds of game time
  float rateOverTime = 0.0f;   // particles per second while emitting

  // Starts emitting (this system and, by default, the systems of its children).
  void Play(bool withChildren = true);
  // Stops emitting; particles already emitted live out their time.
  void Stop(bool withChildren = true);
  // Removes every live particle at once.
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool isEmitting() const { return emitting_; }
  bool isPlaying() const { return emitting_; }
  int particleCount() const { return static_cast<int>(ages_.size()); }
  // Live particles here (and in the children's systems).
  bool IsAlive(bool withChildren = true) const;

  void Update() override;

 private:
  template <class F>
  void ForSystems(bool withChildren, F&& f);
  bool emitting_ = true;
  float emitDebt_ = 0.0f;
  std::vector<float> ages_;
};

}  // namespace engine
