#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/GameMode/IGameContext.h"
#include "foundation/GameMode/IOnInitialized.h"

namespace OrvaneTeam {

// A ready flag and a list of initialisation listeners, kept for a later mode.
class SlotContext : public engine::Behaviour, public IGameContext {
 public:
  std::vector<IOnInitialized*> _listOnInitialized;

  SlotContext() { _listOnInitialized.reserve(16); }
  void OnStartContext() override {}
  void InitContext() override;
  static void Ready();
  static bool IsReady();
};

}  // namespace OrvaneTeam
