/*
 * Converts each event's ordered maps into a parameter list and logs it with the mobile analytics
 * service at once, without a queue. Awake starts a dependency check whose answer arrives through a
 * callback; sending does not wait for it.
 */
#include "backend/Analystic/PlatformAnalytics.h"

#include <fmt/format.h>

#include <vector>

#include "engine/log/Debug.h"
#include "engine/services/Analytics.h"

namespace Tessmor {
namespace {


std::vector<engine::AnalyticsParameter> TextParameters(const EventValues& values) {
  std::vector<engine::AnalyticsParameter> parameters;
  parameters.reserve(values.size());
  for (const auto& [key, value] : values) parameters.push_back({key, value});
  return parameters;
}

}  // namespace

void PlatformAnalytics::Awake() {
  _checkDependencyDone = false;
  // The check may answer after this object is gone, so the callback tests the Ref before touching
  // the member.
  engine::Ref<PlatformAnalytics> self(this);
  engine::Analytics::Mobile().CheckAndFixDependencies([self](engine::DependencyStatus status) {
    // Means that the check has answered, not that it succeeded.
    if (PlatformAnalytics* sink = self.get()) sink->_checkDependencyDone = true;
    // Events are forwarded whatever the result.
    if (status != engine::DependencyStatus::Available)
      engine::Debug::LogError(fmt::format("Could not resolve all analytics dependencies: {}", engine::DependencyStatusName(status)));
  });
}

void PlatformAnalytics::sendEvent(const std::string& eventName, const EventValues& eventValues) {
  engine::Analytics::Mobile().LogEvent(eventName, TextParameters(eventValues));
}

void PlatformAnalytics::sendEvent(const std::string& eventName, const EventValues& eventValues,
                                  const EventValuesDouble& eventValuesDouble) {
  std::vector<engine::AnalyticsParameter> parameters = TextParameters(eventValues);
  // Numbers follow the text parameters, each group in its own map order.
  for (const auto& [key, value] : eventValuesDouble) parameters.push_back({key, value});
  engine::Analytics::Mobile().LogEvent(eventName, parameters);
}

}  // namespace Tessmor
