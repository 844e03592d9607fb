/*
 * Loads one encounter's enemies together and parents each to the slot with its list index.
 * SpawnEnemy starts a SpawnSingleEnemy per usable entry, waits for all of them and returns a
 * pointer to the shared enemies list. The list belongs to the placement, so that pointer must not
 * be used after the placement is gone.
 */
#include "journey/Combat/EnemyPlacement.h"

#include "combat/Actor/ActorController.h"
#include "engine/log/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

engine::Ref<EnemyPlacement> EnemyPlacement::instance;

void EnemyPlacement::Awake() { instance = this; }

engine::Task<std::vector<engine::Ref<ActorController>>*> EnemyPlacement::SpawnEnemy(
    std::string encounter_id, std::vector<std::string> encounter_enemy_list) {
  (void)encounter_id;
  std::vector<engine::Task<void>> spawns;
  for (std::size_t i = 0; i < encounter_enemy_list.size(); ++i) {
    const std::string& entry = encounter_enemy_list[i];
    // The index still advances over a skipped entry: a list of "a", "none", "b" fills slots 0 and
    // 2.
    if (entry.empty() || entry == "none") continue;
    spawns.push_back(SpawnSingleEnemy(entry, static_cast<int>(i)));
  }
  co_await engine::WhenAll(spawns);
  co_return &enemies;
}

engine::Task<void> EnemyPlacement::SpawnSingleEnemy(std::string enemyId, int indexSlot) {
  engine::GameObject* go = co_await DataLoader::LoadAndUseAssetAsync(enemyId);
  if (go == nullptr) {
    engine::Debug::LogError("Failed to load enemy with ID: " + enemyId);
    co_return;
  }
  engine::Transform* slot = indexSlot >= 0 && indexSlot < static_cast<int>(enemySlots.size())
                                ? enemySlots[static_cast<std::size_t>(indexSlot)].get()
                                : nullptr;
  ActorController* actor = go->GetComponent<ActorController>();
  if (slot == nullptr || actor == nullptr) {
    engine::Debug::LogError("Enemy null with address Id" + enemyId);
    // The object is already loaded by now, so it is recycled rather than left in the scene without
    // a slot.
    ObjectPoolExt::Recycle(go);
    co_return;
  }
  engine::Transform* t = &go->transform();
  t->SetParent(slot, true);
  t->SetPositionAndRotation(slot->position(), engine::Quaternion::Euler(0, -90, 0));
  enemies.push_back(actor);
}

}  // namespace OrvaneTeam
