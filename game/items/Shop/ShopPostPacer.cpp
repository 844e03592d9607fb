/*
 * Spaces the shop's POSTs by remembering, per request type, when the last turn was taken.
 */
#include "items/Shop/ShopPostPacer.h"

#include <cmath>
#include <map>

#include "backend/Api/ApiConfigs.h"
#include "backend/Api/ApiExt.h"
#include "backend/Api/BackendApiService.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/DateTime.h"

namespace OrvaneTeam {
namespace {

std::map<ApiTypes, engine::DateTime>& LastSent() {
  static std::map<ApiTypes, engine::DateTime> sent;
  return sent;
}

// Clears the remembered times on a static reset, so earlier turns do not delay requests made after
// it.
const engine::StaticResetHook kResetHook{[] { LastSent().clear(); }};

double IntervalSeconds() {
  const BackendApiService* service = ApiExt::Service();
  return service && service->_apiConfigs ? service->_apiConfigs->preventPostRequestTime : 0.5;
}

}  // namespace

engine::Task<void> ShopPostPacer::WaitTurn(ApiTypes type) {
  const auto it = LastSent().find(type);
  if (it != LastSent().end()) {
    // With an interval of 0.5 s and the last turn 0.25 s ago, 0.25 s is left and the wait is 251
    // ms. A type without an entry goes straight through.
    const double left = IntervalSeconds() - (engine::DateTime::UtcNow() - it->second).TotalSeconds();
    // A millisecond over, so that the guard's own comparison is past the interval too.
    if (left > 0) co_await engine::Delay(static_cast<int>(std::ceil(left * 1000.0)) + 1, true);
  }
  // The clock is read again, since the wait may have moved it on.
  LastSent()[type] = engine::DateTime::UtcNow();
}

}  // namespace OrvaneTeam
