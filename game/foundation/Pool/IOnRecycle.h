#pragma once

namespace OrvaneTeam {

// Told when its pooled object has been returned.
class IOnRecycle {
 public:
  virtual ~IOnRecycle() = default;
  virtual void OnRecycle() = 0;
};

}  // namespace OrvaneTeam
