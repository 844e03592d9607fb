#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// The scene component behind HeroSlotExt: the map places a slot may take, lowest first. A newly created one
// replaces the registered one.
class HeroSlotSystem : public engine::Behaviour {
 public:
  std::array<int, 6> placeInMaps{0, 1, 2, 3, 4, 5};

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace OrvaneTeam
