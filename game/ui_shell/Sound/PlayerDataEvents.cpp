/*
 * Holds the single "player data loaded" event that subscribers and the raiser share.
 */
#include "ui_shell/Sound/PlayerDataEvents.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {
namespace {
engine::Event<>& Loaded() {
  // Built on first use, so static initialisation order does not matter.
  static engine::Event<> event;
  return event;
}
// Assigns over the same object: subscribers are dropped, but references to the event stay valid.
const engine::StaticResetHook resetHook{[] { Loaded() = engine::Event<>{}; }};
}  // namespace

engine::Event<>& PlayerDataEvents::OnPlayerDataLoaded() { return Loaded(); }

}  // namespace OrvaneTeam
