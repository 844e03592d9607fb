#pragma once
// Static access to the game's object pool, plus the list variant of Use for UI list items.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "foundation/Pool/IObjectPool.h"

namespace OrvaneTeam {

class ObjectPoolExt {
 public:
  static void Init(IObjectPool* objectPool);
  static IObjectPool* Pool();

  // The game's pool; with no pool registered these log an error (and Use gives false).
  static void CreatePool(engine::GameObject* prefab, unsigned int cap);
  static bool Use(engine::GameObject* prefab, engine::GameObject*& go);
  static bool Use(engine::GameObject* prefab, float lifeTime, engine::GameObject*& go);
  // Returns the object through its IObjectInPool; nothing when it has none.
  static void Recycle(engine::GameObject* obj);
  // Arms a timed return: SetRecycle on every IRecycleHandle of the object and its active descendants, or on a
  // RecycleOnTime added to the object when it has none (it stays for later takes).
  static void InitRecycleHandle(engine::GameObject* obj, float lifeTime);
  // Withdraws every pending timed return of the object and its descendants.
  static void CancelRecycleHandles(engine::GameObject* obj);

  static bool Instantiate(IObjectPool* pool, engine::GameObject* prefab, engine::Vector3 position,
                          engine::Quaternion rotation, engine::GameObject*& go);
  static bool Instantiate(IObjectPool* pool, engine::GameObject* prefab, engine::Transform* parent,
                          engine::GameObject*& go);

  // The list variant: reuses the free (inactive) entry nearest the end of the caller's list, dropping
  // destroyed entries, or appends a new copy made under the template's own parent with its local placement.
  // The caller frees an item by deactivating it. Always true.
  template <class T>
  static bool Use(T* prefab, std::vector<engine::Ref<T>>& pools, T*& clone);
};

template <class T>
bool ObjectPoolExt::Use(T* prefab, std::vector<engine::Ref<T>>& pools, T*& clone) {
  clone = nullptr;
  for (auto i = pools.size(); i-- > 0;) {
    T* entry = pools[i].get();
    if (entry == nullptr) {
      pools.erase(pools.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!entry->gameObject().activeSelf()) {
      entry->gameObject().SetActive(true);
      clone = entry;
      return true;
    }
  }
  if (prefab == nullptr) return true;
  clone = engine::Instantiate(prefab, prefab->transform().parent(), false);
  if (clone != nullptr) {
    clone->gameObject().SetActive(true);
    pools.emplace_back(clone);
  }
  return true;
}

}  // namespace OrvaneTeam
