#pragma once
#include "combat/Actor/IBattleHost.h"
#include "engine/core/Event.h"

namespace OrvaneTeam {

// Static access to the run that owns the current fight. The host is an engine object; it is forgotten when
// it is destroyed, so a finished scene never answers.
class BattleHost {
 public:
  static IBattleHost* Current();
  static void Set(IBattleHost* host);
  // Forgets `host` when it is the current one.
  static void Clear(IBattleHost* host);

  // The journey-event hub's question for the squad, answered by the squad spawner while it exists.
  static engine::Event<>& onQuerryPlayerCharatersList();
  // The squad as broadcast in answer.
  static engine::Event<const std::vector<engine::Ref<ActorController>>&>& onBroadcastPlayerCharactersList();
};

}  // namespace OrvaneTeam
