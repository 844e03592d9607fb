#pragma once
#include <string>

#include "foundation/Data/OrderedMap.h"

namespace Tessmor {

// An event's parameters, in the order they were added.
using EventValues = OrvaneTeam::OrderedMap<std::string, std::string>;
using EventValuesDouble = OrvaneTeam::OrderedMap<std::string, double>;

// A sink of the analytics manager.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void sendEvent(const std::string& eventName, const EventValues& eventValues) = 0;
  virtual void sendEvent(const std::string& eventName, const EventValues& eventValues,
                         const EventValuesDouble& eventValuesDouble) = 0;
};

}  // namespace Tessmor
