#pragma once
#include <string>

namespace Druvelle {

// A listener of an actor's animation events (the attack and skill states).
class IAnimEventTrigger {
 public:
  virtual ~IAnimEventTrigger() = default;
  virtual void OnAnimEvent(const std::string& evtName) = 0;
};

}  // namespace Druvelle
