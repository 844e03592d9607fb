#pragma once
#include <functional>
#include <string>

#include "backend/Analystic/IAnalyticSender.h"

namespace Tessmor {

// A static hub that fans events out to its registered senders (the platform's online services); the game's
// own events go through AnalyticsManager instead.
class AnalyticService {
 public:
  using ParamsUpdater = std::function<void(EventValues&)>;

  // Lists the sender once, last.
  static void AddSender(IAnalyticSender* analyticSender);
  static void RemoveSender(IAnalyticSender* analyticSender);
  static void SetParamsUpdater(ParamsUpdater updater);
  // The one shared map, emptied and filled by the updater when there is one.
  static EventValues& GetDefaultParams();
  // Every sender in list order; a sender's exception ends the call and reaches the caller.
  static void SendEvent(const std::string& evtName, const EventValues& evtParams);
  // "a=1|b=2|"; "" for no map.
  static std::string GetFormatParams(const EventValues* evtParams);
  static int senderCount();
};

}  // namespace Tessmor
