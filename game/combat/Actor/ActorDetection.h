#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace OrvaneTeam {

class ActorController;

// The actor's senses: overlap queries on the two side layers ("Player" for heroes, "Enemy" for monsters).
// Distances are straight-line from the actor to the other collider's object; ties go to the collider the
// query lists first (creation order).
class ActorDetection : public engine::Behaviour {
 public:
  static constexpr float kBoardRadius = 10.0f;
  static constexpr int kBufferSize = 20;

  void Init(bool isPlayer, ActorController* controller);
  // The nearest living enemy within 10 units becomes the owner's MoveTarget (or none).
  bool FindEnemyInBoard();
  // The nearest living enemy within attackRange becomes the owner's Target (or none). Always true while the
  // owner is taunted, Target staying as the taunt set it.
  bool CheckEnemyInRangeAttack(float attackRange);
  // Living actors of the own side (the owner included) or of the enemy side within distance, in query order.
  std::vector<ActorController*> GetListActorInRange(float distance, bool sameLayer);

  std::uint32_t enemyLayer() const { return _enemyLayer; }
  std::uint32_t alliesLayer() const { return _alliesLayer; }

 private:
  std::uint32_t _enemyLayer = 0;
  std::uint32_t _alliesLayer = 0;
  engine::Ref<ActorController> _controller;
  std::array<engine::Collider*, kBufferSize> _enemyBuffer{};
};

}  // namespace OrvaneTeam
