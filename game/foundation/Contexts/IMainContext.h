/*
 * Lets GameContext start the game without depending on the MainContext class.
 */
#pragma once
#include "foundation/GameMode/IContext.h"

namespace OrvaneTeam {

class IMainContext : public IContext {
 public:
  virtual void StartGame() = 0;
};

}  // namespace OrvaneTeam
