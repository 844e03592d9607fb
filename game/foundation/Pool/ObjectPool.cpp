/*
 * Keeps inactive instances on one stack per template and hands them out again, making a new one
 * when the stack offers none. CreatPool has to come before Use or Recycle for an id, since both
 * throw for an unknown one. The stacks and the `parked` id set must change together: a return adds
 * to both, and taking a live instance removes it from both. The state is static, so all ObjectPool
 * objects share it until the engine's reset replaces it.
 */
#include "foundation/Pool/ObjectPool.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "foundation/Pool/ObjectInPool.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {
namespace {

struct PoolState {
  // Parked instances per pool id, the top of each stack at the back.
  std::unordered_map<int, std::vector<engine::Ref<engine::GameObject>>> _objectPools;
  // The templates by pool id. They outlast ClearPool, which is why Use can still make instances
  // after it.
  std::unordered_map<int, engine::Ref<engine::GameObject>> _prefabPools;
  // Instance ids of everything parked, so a second return of the same instance can be refused.
  std::unordered_set<int> parked;

  PoolState() {
    _objectPools.reserve(512);
    _prefabPools.reserve(512);
  }
};

PoolState& State() {
  static PoolState state;
  return state;
}

engine::StaticResetHook resetHook{[] { State() = PoolState{}; }};

std::string NotFound(int poolID) { return fmt::format("Cant Found Pool ID: {0}", poolID); }

}  // namespace

engine::GameObject* ObjectPool::MakeInstance(int poolID, engine::GameObject* prefab) {
  engine::GameObject* copy = engine::IsAlive(prefab) ? engine::Instantiate(prefab) : nullptr;
  if (copy == nullptr) {
    engine::Debug::LogError(
        fmt::format("ObjectPool: can't make an instance of {}", engine::IsAlive(prefab) ? prefab->name() : "NULL"));
    return nullptr;
  }
  auto* inPool = copy->GetComponent<ObjectInPool>();
  // The template may carry the component already, so it is added only when missing; InitPool runs
  // either way to bind the copy to this pool.
  if (inPool == nullptr) inPool = copy->AddComponent<ObjectInPool>();
  inPool->InitPool(poolID, this);
  return copy;
}

int ObjectPool::CreatPool(engine::GameObject* prefab, unsigned int capacity) {
  if (prefab == nullptr) {
    engine::Debug::LogError("ObjectPool: can't make an instance of NULL");
    return 0;
  }
  auto& s = State();
  const int id = prefab->GetInstanceID();
  // An existing pool wins: asking for 5 after a pool was made with 1 adds nothing.
  if (s._prefabPools.contains(id)) return id;
  std::vector<engine::Ref<engine::GameObject>> stack;
  stack.reserve(capacity);
  for (unsigned int i = 0; i < capacity; ++i) {
    engine::GameObject* made = MakeInstance(id, prefab);
    // A failed copy ends the filling, but the pool is still registered with what was made, and Use
    // tries again later.
    if (made == nullptr) break;
    made->SetActive(false);
    stack.emplace_back(made);
    s.parked.insert(made->GetInstanceID());
  }
  s._prefabPools.emplace(id, engine::Ref<engine::GameObject>(prefab));
  s._objectPools.emplace(id, std::move(stack));
  return id;
}

void ObjectPool::Recycle(int poolID, engine::GameObject* obj) {
  auto& s = State();
  auto it = s._objectPools.find(poolID);
  if (it == s._objectPools.end()) throw std::runtime_error(NotFound(poolID));
  if (!engine::IsAlive(obj)) return;
  // Parked already: a second return would put it on the stack twice and hand it to two users.
  if (!s.parked.insert(obj->GetInstanceID()).second) return;
  // A timer left running could return the instance while its next user holds it.
  ObjectPoolExt::CancelRecycleHandles(obj);
  obj->SetActive(false);
  it->second.emplace_back(obj);
}

// Looks at one entry at most. With a live A below a destroyed B, the call drops B and makes a new
// instance, and A waits for the next call.
bool ObjectPool::Use(int poolID, engine::GameObject*& go) {
  go = nullptr;
  auto& s = State();
  auto prefab = s._prefabPools.find(poolID);
  if (prefab == s._prefabPools.end()) throw std::invalid_argument(NotFound(poolID));
  auto& stack = s._objectPools[poolID];
  if (!stack.empty()) {
    engine::Ref<engine::GameObject> top = std::move(stack.back());
    stack.pop_back();
    if (engine::GameObject* parkedObject = top.get()) {
      s.parked.erase(parkedObject->GetInstanceID());
      ObjectPoolExt::CancelRecycleHandles(parkedObject);
      parkedObject->SetActive(true);
      go = parkedObject;
      return true;
    }
    // A dead entry (destroyed with its scene) is dropped; its id can never come back.
  }
  go = MakeInstance(poolID, prefab->second.get());
  return go != nullptr;
}

bool ObjectPool::Use(int poolID, float lifeTime, engine::GameObject*& go) {
  if (!Use(poolID, go)) return false;
  // A lifetime of 0 or less arms no timer, so the user has to return the instance.
  if (lifeTime > 0) ObjectPoolExt::InitRecycleHandle(go, lifeTime);
  return true;
}

bool ObjectPool::Use(engine::GameObject* prefab, engine::GameObject*& go) {
  // A null template maps to id 0, the value CreatPool returns for null without registering a pool,
  // so the lookup throws unless some pool has that id.
  return Use(prefab == nullptr ? 0 : prefab->GetInstanceID(), go);
}

bool ObjectPool::Use(engine::GameObject* prefab, float lifeTime, engine::GameObject*& go) {
  return Use(prefab == nullptr ? 0 : prefab->GetInstanceID(), lifeTime, go);
}

void ObjectPool::ClearPool() {
  auto& s = State();
  for (auto& [id, stack] : s._objectPools) stack.clear();
  // Dropped instances may still be in the scene; with their ids left in the set, a later return of
  // them would be refused.
  s.parked.clear();
}

bool ObjectPool::IsParked(const engine::GameObject& go) { return State().parked.contains(go.GetInstanceID()); }

int ObjectPool::ParkedCount(int poolID) {
  auto& s = State();
  auto it = s._objectPools.find(poolID);
  return it == s._objectPools.end() ? 0 : static_cast<int>(it->second.size());
}

bool ObjectPool::HasPool(int poolID) { return State()._prefabPools.contains(poolID); }

}  // namespace OrvaneTeam
