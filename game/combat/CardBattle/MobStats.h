#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "combat/Stats/Stats.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class Image;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;
class IDamageNumberDisplay;

// The card-battle prototype's enemy: its own health and rage over a Stats record, a bar, a hit flash and
// floating numbers.
class MobStats : public engine::Behaviour {
 public:
  Stats stats;
  int32_t currentHealth = 0;
  int32_t currentRage = 0;
  engine::Ref<engine::Image> hpBar;
  engine::Ref<engine::Animator> anim;
  // The floating numbers; the battle host's when none is set.
  IDamageNumberDisplay* textDamage = nullptr;
  std::string hit;  // hit effect template key
  engine::Ref<engine::AudioSource> audioSource;
  std::string hitSound;
  // Stands for the material's "_FlashCoeffiction": 0 while the hit flash shows.
  float flashCoeffiction = 1.0f;

  void Start() override;
  void TakeDamage(int damage, DamageTypes type);
  void TakeHeal(int heal);
  // Jumps in front of the first living hero, hits it, and jumps back.
  engine::Routine AttackSequence(std::vector<engine::Ref<ActorController>> targets);

  bool IsDead() const { return currentHealth <= 0; }

 private:
  void RefreshBar();
  IDamageNumberDisplay* Numbers();
};

}  // namespace OrvaneTeam
