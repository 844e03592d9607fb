#pragma once
#include "backend/Analystic/IAnalytics.h"
#include "engine/core/Behaviour.h"

namespace Tessmor {

// The sink that forwards every event to the mobile analytics service.
class PlatformAnalytics : public engine::Behaviour, public IAnalytics {
 public:
  void Awake() override;
  bool CheckDependencyDone() const { return _checkDependencyDone; }

  void sendEvent(const std::string& eventName, const EventValues& eventValues) override;
  void sendEvent(const std::string& eventName, const EventValues& eventValues,
                 const EventValuesDouble& eventValuesDouble) override;

 private:
  bool _checkDependencyDone = false;
};

}  // namespace Tessmor
