#pragma once
#include "foundation/GameMode/IContext.h"

namespace OrvaneTeam {

// A game context beside the start-up's main context; the start-up calls only InitContext.
class IGameContext : public IContext {
 public:
  virtual void OnStartContext() = 0;
};

}  // namespace OrvaneTeam
