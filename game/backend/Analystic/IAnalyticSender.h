#pragma once
#include <string>

#include "backend/Analystic/IAnalytics.h"

namespace Tessmor {

// A sender of the analytics hub.
class IAnalyticSender {
 public:
  virtual ~IAnalyticSender() = default;
  virtual void OnSendEvent(const std::string& evtName, const EventValues& evtParams) = 0;
};

}  // namespace Tessmor
