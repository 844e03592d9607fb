#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Object.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {
class ActorController;
class PlayerStorageDataEntity;
}  // namespace OrvaneTeam

// The battle scene's squad spawner: when the scene starts it creates up to four hero actors from the
// player's formation slots, and walks and halts them between days. A slot is fought only with its own hero
// and statistics: a slot whose hero is not owned, or has no statistics, is skipped with a warning.
class PlayerControl : public OrvaneTeam::SingletonBehavior<PlayerControl> {
 public:
  static constexpr int kMaxHeroes = 4;

  // One hero of the catalogue: its name and the key of its battle template.
  struct HeroEntry {
    OrvaneTeam::CharacterName chamName = OrvaneTeam::CharacterName::None;
    std::string battleTemplate;
  };

  std::vector<engine::Ref<OrvaneTeam::ActorController>> characterSlotBehaviors;
  std::vector<HeroEntry> database;
  // The spawn points a slot's placeInMap indexes.
  std::vector<engine::Ref<engine::Transform>> placeEnemy;
  std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> storageData;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Move(float speed);
  void MoveFast(float speed);
  void StopMove();
  void GetCharactersList();
  // Whether the squad has been spawned (an empty list after it is a squad that fields no hero).
  bool HasSpawned() const { return _spawned; }

 private:
  void SpawnSquad();
  int _queryHandle = 0;
  bool _spawned = false;
};
