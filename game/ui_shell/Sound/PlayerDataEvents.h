#pragma once
#include "engine/core/Event.h"

namespace OrvaneTeam {

// The start-up coordinator's "player data loaded" notice, until the coordinator itself exists: it raises
// `OnPlayerDataLoaded` once the start-up loaders have finished and the player state is in place. The sound
// manager subscribes to it. Cleared with the engine's statics.
class PlayerDataEvents {
 public:
  static engine::Event<>& OnPlayerDataLoaded();
  static void RaisePlayerDataLoaded() { OnPlayerDataLoaded().Invoke(); }
};

}  // namespace OrvaneTeam
