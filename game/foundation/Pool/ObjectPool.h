#pragma once
// The game's object pool. Its state belongs to the class and lasts for the whole run (cleared with the
// engine's statics): per pool id, the template and the stack of parked instances.
//
// Beyond the plain stack discipline it guards against a return of an instance that is already parked (the
// return is ignored, so no instance can be handed to two users) and withdraws a pending timed return when the
// instance is returned or taken again.
#include "engine/core/Behaviour.h"
#include "foundation/Pool/IObjectPool.h"

namespace OrvaneTeam {

class ObjectPool : public engine::Behaviour, public IObjectPool {
 public:
  int CreatPool(engine::GameObject* prefab, unsigned int capacity) override;
  // Throws std::runtime_error "Cant Found Pool ID: <id>" for an id without a pool.
  void Recycle(int poolID, engine::GameObject* obj) override;
  // Throw std::invalid_argument "Cant Found Pool ID: <id>" for an id without a pool.
  bool Use(int poolID, engine::GameObject*& go) override;
  bool Use(int poolID, float lifeTime, engine::GameObject*& go) override;
  bool Use(engine::GameObject* prefab, engine::GameObject*& go) override;
  bool Use(engine::GameObject* prefab, float lifeTime, engine::GameObject*& go) override;
  // Drops every pool's parked instances (they are not destroyed); the templates and their empty stacks stay.
  void ClearPool() override;

  // True while `go` lies parked on a stack of this pool.
  static bool IsParked(const engine::GameObject& go);
  // Parked instances of the pool (dead entries included until a take drops them); 0 for an unknown id.
  static int ParkedCount(int poolID);
  static bool HasPool(int poolID);

 private:
  engine::GameObject* MakeInstance(int poolID, engine::GameObject* prefab);
};

}  // namespace OrvaneTeam
