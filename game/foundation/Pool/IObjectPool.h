#pragma once

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// One pool per template (keyed by the template's instance id), each a stack of parked, inactive instances.
class IObjectPool {
 public:
  virtual ~IObjectPool() = default;
  // Registers the pool of `prefab` with `capacity` parked instances; an existing pool is left as it is.
  virtual int CreatPool(engine::GameObject* prefab, unsigned int capacity) = 0;
  virtual void Recycle(int poolID, engine::GameObject* obj) = 0;
  virtual bool Use(int poolID, engine::GameObject*& go) = 0;
  // Arms a timed return after `lifeTime` seconds of game time when it is above 0.
  virtual bool Use(int poolID, float lifeTime, engine::GameObject*& go) = 0;
  virtual bool Use(engine::GameObject* prefab, engine::GameObject*& go) = 0;
  virtual bool Use(engine::GameObject* prefab, float lifeTime, engine::GameObject*& go) = 0;
  virtual void ClearPool() = 0;
};

}  // namespace OrvaneTeam
