/*
 * Looks up the animator and particle system among the children unless they are already assigned,
 * then starts both on every enable, so a pooled model runs again each time it is shown.
 */
#include "home/Idle/IdleCharController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace OrvaneTeam {

void IdleCharController::Awake() {
  if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  if (!moveParticles) moveParticles = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void IdleCharController::OnEnable() {
  if (animator) animator->Play(kRunState);
  if (moveParticles) moveParticles->Play();
}

}  // namespace OrvaneTeam
