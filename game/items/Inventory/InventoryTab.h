#pragma once
#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// One tab of the inventory screen; each showing rebuilds its tiles from the player state.
class InventoryTab : public engine::Behaviour {
 public:
  virtual void OnShow() = 0;
};

}  // namespace OrvaneTeam
