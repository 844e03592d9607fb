#pragma once
#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace OrvaneTeam {

// A travel model of the idle feature: runs in place while it is shown.
class IdleCharController : public engine::Behaviour {
 public:
  static constexpr const char* kRunState = "RunInHome";

  CharacterName characterName = CharacterName::None;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::ParticleSystem> moveParticles;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace OrvaneTeam
