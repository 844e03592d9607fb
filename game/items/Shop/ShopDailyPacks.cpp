/*
 * Hands each daily pack config to the tile at the same index and redraws a countdown to the next
 * UTC midnight about once a second.
 */
#include "items/Shop/ShopDailyPacks.h"

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ChestConfig.h"
#include "items/Shop/ShopDailyPackUI.h"

namespace OrvaneTeam {

void ShopDailyPacks::OnShow() {
  for (std::size_t i = 0; i < _packUIs.size(); ++i) {
    if (!_packUIs[i]) continue;
    if (_config && i < _config->Packs().size()) {
      _packUIs[i]->OnShow(_config->Packs()[i]);
    }
  }
}

void ShopDailyPacks::Update() {
  const float now = engine::Time::time();
  if (now - _lastUpdate < 1.0f) return;
  _lastUpdate = now;
  if (_timerTxt) _timerTxt->SetText(CountdownText(engine::DateTime::UtcNow()));
}

std::string ShopDailyPacks::CountdownText(engine::DateTime nowUtc) {
  // Date() drops the time of day, so 21:30:15 leaves 2h29m45s. At exactly midnight a whole day is
  // left, which Days() * 24 turns into 24h instead of 0h.
  const engine::TimeSpan left = nowUtc.Date().AddDays(1) - nowUtc;
  return fmt::format("Refresh Time: {}h{}m{}s", left.Days() * 24 + left.Hours(), left.Minutes(), left.Seconds());
}

}  // namespace OrvaneTeam
