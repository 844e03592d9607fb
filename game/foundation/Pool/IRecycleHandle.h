#pragma once

namespace OrvaneTeam {

// A timed return of a pooled instance.
class IRecycleHandle {
 public:
  virtual ~IRecycleHandle() = default;
  // Returns the instance after `delayTime` seconds of game time (re-arming replaces a pending return).
  virtual void SetRecycle(float delayTime) = 0;
  // Withdraws a pending return; the pool calls it when the instance comes back or is taken again.
  virtual void CancelRecycle() {}
};

}  // namespace OrvaneTeam
