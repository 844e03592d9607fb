#pragma once

namespace OrvaneTeam {

// The pool's own component on each instance it made.
class IObjectInPool {
 public:
  virtual ~IObjectInPool() = default;
  virtual int PoolID() const = 0;
  // Returns the instance to its pool.
  virtual void Recycle() = 0;
};

}  // namespace OrvaneTeam
