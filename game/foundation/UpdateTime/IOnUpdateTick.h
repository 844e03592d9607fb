#pragma once

namespace OrvaneTeam {

// A listener of the tick timer's 0.1 s beat (real time).
class IOnUpdateTick {
 public:
  virtual ~IOnUpdateTick() = default;
  virtual void OnUpdateTick() = 0;
};

}  // namespace OrvaneTeam
