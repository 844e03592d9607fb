#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// A backdrop piece that slides left by one road length.
class RoomBehavior : public engine::Behaviour {
 public:
  float moveDuration = 5.0f;
  static constexpr float kRoadLength = 36.5f;

  void Move(std::function<void()> onMoveDone);
};

}  // namespace OrvaneTeam
