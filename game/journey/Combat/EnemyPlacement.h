#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class ActorController;

// The enemy slots of a combat day: turns one encounter's enemy list into live actors, enemy i in slot i,
// facing the squad, all loaded at once. Enemies come from the object pool of their template.
class EnemyPlacement : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> enemySlots;
  // Every enemy this placement created, in the order their loads completed. Never emptied here: the combat
  // day empties the list it holds before each wave.
  std::vector<engine::Ref<ActorController>> enemies;
  static engine::Ref<EnemyPlacement> instance;

  void Awake() override;

  // Completes with `enemies` once every entry has been created or has failed. Empty and "none" entries are
  // skipped; a failed or out-of-slot entry is logged and left out, so no null actor joins the wave.
  engine::Task<std::vector<engine::Ref<ActorController>>*> SpawnEnemy(std::string encounter_id,
                                                                      std::vector<std::string> encounter_enemy_list);
  engine::Task<void> SpawnSingleEnemy(std::string enemyId, int indexSlot);
};

}  // namespace OrvaneTeam
