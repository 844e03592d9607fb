/*
 * Binds an instance to its pool and carries out its return: parking first, then notifying
 * listeners.
 */
#include "foundation/Pool/ObjectInPool.h"

#include "engine/core/GameObject.h"
#include "foundation/Pool/IObjectPool.h"
#include "foundation/Pool/ObjectPool.h"

namespace OrvaneTeam {

void ObjectInPool::InitPool(int poolID, IObjectPool* poolHandle) {
  poolID_ = poolID;
  _pool = poolHandle;
  // A repeated InitPool would otherwise list each callback twice.
  _recycleCallbacks.clear();
  for (IOnRecycle* callback : gameObject().GetComponents<IOnRecycle>()) _recycleCallbacks.emplace_back(callback);
}

void ObjectInPool::Recycle() {
  // Keeps a repeated return from notifying the listeners again.
  if (ObjectPool::IsParked(gameObject())) return;
  if (_pool != nullptr) _pool->Recycle(poolID_, &gameObject());
  for (auto& callback : _recycleCallbacks)
    if (IOnRecycle* c = callback.get()) c->OnRecycle();
}

}  // namespace OrvaneTeam
