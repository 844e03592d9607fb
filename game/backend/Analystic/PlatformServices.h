#pragma once
#include "backend/Analystic/IAnalyticSender.h"
#include "engine/core/Behaviour.h"

namespace Tessmor {

// Starts the platform's online services at start-up (the sign-in loader waits for Initialized) and, when
// enabled, registers itself with the analytics hub as a sender to the online services' analytics.
class PlatformServices : public engine::Behaviour, public IAnalyticSender {
 public:
  bool _analyticEnabled = true;

  // True once the online services have finished initialising, successfully or not.
  static bool Initialized();
  static void Initialize();
  static void OnSuccess();

  void OnSendEvent(const std::string& evtName, const EventValues& evtParams) override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Tessmor
