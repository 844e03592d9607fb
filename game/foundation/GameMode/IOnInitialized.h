#pragma once

namespace OrvaneTeam {

// A listener of the slot context's initialisation.
class IOnInitialized {
 public:
  virtual ~IOnInitialized() = default;
  virtual void OnInitialized() = 0;
};

}  // namespace OrvaneTeam
