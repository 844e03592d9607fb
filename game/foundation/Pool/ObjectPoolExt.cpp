/*
 * Gives static access to one registered pool and looks after the timed returns of pooled objects.
 * Init has to come before CreatePool and Use, which otherwise log an error and take nothing.
 * ObjectPool calls back into this code: a take with a lifetime arms the handles, and a return or
 * the reuse of a parked instance cancels them.
 */
#include "foundation/Pool/ObjectPoolExt.h"

#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Pool/IObjectInPool.h"
#include "foundation/Pool/IRecycleHandle.h"
#include "foundation/Pool/RecycleOnTime.h"

namespace OrvaneTeam {
namespace {

// Borrowed, not owned: nothing here deletes it, so it must outlive its registration.
IObjectPool* _objectPool = nullptr;

// One list reused between calls to spare allocations. InitRecycleHandle empties it before and
// after use, so no pointer to a destroyed handle lingers.
std::vector<IRecycleHandle*>& RecycleHandles() {
  static std::vector<IRecycleHandle*> handles = [] {
    std::vector<IRecycleHandle*> v;
    v.reserve(32);
    return v;
  }();
  return handles;
}

engine::StaticResetHook resetHook{[] {
  _objectPool = nullptr;
  RecycleHandles().clear();
}};

IObjectPool* GamePool() {
  if (_objectPool == nullptr) engine::Debug::LogError("ObjectPoolExt: no object pool has been registered");
  return _objectPool;
}

}  // namespace

void ObjectPoolExt::Init(IObjectPool* objectPool) { _objectPool = objectPool; }

IObjectPool* ObjectPoolExt::Pool() { return _objectPool; }

void ObjectPoolExt::CreatePool(engine::GameObject* prefab, unsigned int cap) {
  if (IObjectPool* pool = GamePool()) pool->CreatPool(prefab, cap);
}

bool ObjectPoolExt::Use(engine::GameObject* prefab, engine::GameObject*& go) {
  go = nullptr;
  IObjectPool* pool = GamePool();
  return pool != nullptr && pool->Use(prefab, go);
}

bool ObjectPoolExt::Use(engine::GameObject* prefab, float lifeTime, engine::GameObject*& go) {
  go = nullptr;
  IObjectPool* pool = GamePool();
  return pool != nullptr && pool->Use(prefab, lifeTime, go);
}

void ObjectPoolExt::Recycle(engine::GameObject* obj) {
  if (!engine::IsAlive(obj)) return;
  // Goes through the component because that also tells the IOnRecycle listeners, which
  // ObjectPool::Recycle does not. An object without the component is left as it is.
  if (auto* inPool = obj->GetComponent<IObjectInPool>()) inPool->Recycle();
}

void ObjectPoolExt::InitRecycleHandle(engine::GameObject* obj, float lifeTime) {
  if (!engine::IsAlive(obj)) return;
  auto& handles = RecycleHandles();
  handles.clear();
  obj->GetComponentsInChildren(handles, false);
  for (IRecycleHandle* handle : handles) handle->SetRecycle(lifeTime);
  // An object with no handle of its own gets a RecycleOnTime, so templates need no setup for timed
  // returns.
  if (handles.empty()) obj->AddComponent<RecycleOnTime>()->SetRecycle(lifeTime);
  handles.clear();
}

void ObjectPoolExt::CancelRecycleHandles(engine::GameObject* obj) {
  if (!engine::IsAlive(obj)) return;
  for (IRecycleHandle* handle : obj->GetComponentsInChildren<IRecycleHandle>(true)) handle->CancelRecycle();
}

bool ObjectPoolExt::Instantiate(IObjectPool* pool, engine::GameObject* prefab, engine::Vector3 position,
                                engine::Quaternion rotation, engine::GameObject*& go) {
  go = nullptr;
  if (pool == nullptr) return false;
  // Does nothing when the pool exists, so repeated calls share one pool.
  pool->CreatPool(prefab, 1);
  if (!pool->Use(prefab, go)) return false;
  // A reused instance still has the pose of its last user.
  go->transform().SetPosition(position);
  go->transform().SetRotation(rotation);
  return true;
}

bool ObjectPoolExt::Instantiate(IObjectPool* pool, engine::GameObject* prefab, engine::Transform* parent,
                                engine::GameObject*& go) {
  go = nullptr;
  if (pool == nullptr) return false;
  pool->CreatPool(prefab, 1);
  if (!pool->Use(prefab, go)) return false;
  go->transform().SetParent(parent, false);
  go->transform().SetLocalPosition(engine::Vector3{});
  go->transform().SetLocalRotation(engine::Quaternion::identity());
  return true;
}

}  // namespace OrvaneTeam
