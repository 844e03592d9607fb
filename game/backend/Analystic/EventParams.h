#pragma once
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace Tessmor {

// One event queued for the analytics collector, as it goes on the wire.
struct EventParams {
  std::string eventName;
  // The player's user id when the event was queued; null when there is none.
  std::optional<std::string> userID;
  // The event's parameters as a JSON object text.
  std::string eventData;
  std::string sourceUser = "Android";
  std::string project = "Pallowin";
};
ENGINE_JSON(EventParams, eventName, userID, eventData, sourceUser, project)

}  // namespace Tessmor
