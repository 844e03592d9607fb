#pragma once
#include "engine/core/Behaviour.h"
#include "foundation/Pool/IRecycleHandle.h"

namespace OrvaneTeam {

// Returns its object to the pool after a delay of game time (the scaled clock).
class RecycleOnTime : public engine::Behaviour, public IRecycleHandle {
 public:
  void SetRecycle(float time) override;
  void CancelRecycle() override;
  void Recycle();
};

}  // namespace OrvaneTeam
