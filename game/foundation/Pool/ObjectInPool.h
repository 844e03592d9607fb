#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/Pool/IObjectInPool.h"
#include "foundation/Pool/IOnRecycle.h"

namespace OrvaneTeam {

class IObjectPool;

// Added by the pool to every instance it makes: which pool it belongs to, and who to tell on its return.
class ObjectInPool : public engine::Behaviour, public IObjectInPool {
 public:
  int PoolID() const override { return poolID_; }
  // Returns the object to its pool, then tells the IOnRecycle components of its own object. A return of an
  // object that is already parked does nothing.
  void Recycle() override;

  // Binds the instance to its pool and collects the IOnRecycle components of its own object (not children).
  void InitPool(int poolID, IObjectPool* poolHandle);

 private:
  int poolID_ = 0;
  IObjectPool* _pool = nullptr;
  std::vector<engine::Ref<IOnRecycle>> _recycleCallbacks;
};

}  // namespace OrvaneTeam
