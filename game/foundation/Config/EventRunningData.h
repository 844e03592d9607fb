#pragma once
#include <vector>

#include "backend/Records/EventRecords.h"

namespace OrvaneTeam {

// The running events, replaced at every sign-in download; empty until then.
class EventRunningData {
 public:
  static std::vector<EventData> ListEvent;
  static void Reset() { ListEvent.clear(); }
};

}  // namespace OrvaneTeam
