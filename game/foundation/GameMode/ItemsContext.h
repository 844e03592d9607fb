#pragma once
#include "engine/core/Behaviour.h"
#include "foundation/GameMode/IGameContext.h"

namespace OrvaneTeam {

// An empty game context.
class ItemsContext : public engine::Behaviour, public IGameContext {
 public:
  void OnStartContext() override {}
  void InitContext() override {}
};

}  // namespace OrvaneTeam
