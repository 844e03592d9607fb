#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace OrvaneTeam {

// The scene component behind HeroSlotExt: the map places a slot may take, lowest first, and the hero
// catalogue (the content's catalogue asset when none was given before Awake). A newly created one replaces the
// registered one. While it lives, every scene that loads with a panel manager gets the hero screens.
class HeroSlotSystem : public engine::Behaviour {
 public:
  std::array<int, 6> placeInMaps{0, 1, 2, 3, 4, 5};
  ObjectsDatabaseOs characterDatabaseOs;

  void Awake() override;
  void OnDestroy() override;

 private:
  int _sceneLoaded = 0;
  bool _subscribed = false;
};

}  // namespace OrvaneTeam
