#pragma once

namespace OrvaneTeam {

// A context of the start-up object, initialised once by the start-up.
class IContext {
 public:
  virtual ~IContext() = default;
  virtual void InitContext() = 0;
};

}  // namespace OrvaneTeam
