#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"

namespace engine {
class Text;
}  // namespace engine

namespace OrvaneTeam {

struct IAPDailysPackConfig;
class ShopDailyPackUI;

// The daily pack zone of the shop: one tile per catalogue pack and the countdown to the next UTC midnight.
class ShopDailyPacks : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _timerTxt;
  std::shared_ptr<const IAPDailysPackConfig> _config;
  std::vector<engine::Ref<ShopDailyPackUI>> _packUIs;
  float _lastUpdate = std::numeric_limits<float>::lowest();

  void OnShow();
  void Update() override;

  // "Refresh Time: {h}h{m}m{s}s" from `nowUtc` to the next UTC midnight.
  static std::string CountdownText(engine::DateTime nowUtc);
};

}  // namespace OrvaneTeam
