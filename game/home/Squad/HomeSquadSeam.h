#pragma once
#include <functional>
#include <vector>

#include "foundation/Data/PlayerRecords.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace OrvaneTeam {

// One squad figure the squad screen puts on the home map: the board place, the hero's catalogue entry and
// the slot that holds it (a fresh record when none does).
struct HomeMapFigure {
  int place = -1;
  ObjectData hero;
  PlayerHeroSlotData slot;
};

// Where the hero screens reach the home map's squad display and the collection view, which the home scene
// provides: it installs the hooks; without them each call does nothing.
class HomeSquadSeam {
 public:
  using Action = std::function<void()>;
  using FiguresAction = std::function<void(const std::vector<HomeMapFigure>&)>;
  using HeroAction = std::function<void(const PlayerCharacter&)>;

  static void SetInstantiateTeam(Action rebuild);
  static void SetShowTeam(FiguresAction show);
  static void SetHeroSelected(HeroAction show);

  // Rebuilds the home map's squad from the formation slots.
  static void InstantiateTeam();
  // Shows exactly these figures on the home map, at their board places.
  static void ShowTeam(const std::vector<HomeMapFigure>& figures);
  // Shows one hero in the collection view.
  static void HeroSellected(const PlayerCharacter& hero);
};

}  // namespace OrvaneTeam
