#pragma once

namespace OrvaneTeam {

// A listener of the tick timer's one-second beat (real time).
class IOnUpdateSecond {
 public:
  virtual ~IOnUpdateSecond() = default;
  virtual void OnUpdateSecond() = 0;
};

}  // namespace OrvaneTeam
