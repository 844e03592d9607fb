#pragma once
#include <string>

class CardsManager;
class Inventory;

namespace OrvaneTeam {

class PlacementSystem;
class InputGrid;

// The two prototypes as scenes of their own, built into the active scene with their sample data, for the
// prototypes' executable and its tests. Nothing in the game opens them.
struct CardDeckPrototypeScene {
  CardsManager* deck = nullptr;
  Inventory* loot = nullptr;
  // The template key of a sample card.
  static std::string CardKey(int card);
  static CardDeckPrototypeScene Build();
};

struct GridPrototypeScene {
  PlacementSystem* heroes = nullptr;
  PlacementSystem* enemies = nullptr;
  InputGrid* input = nullptr;
  static GridPrototypeScene Build();
};

}  // namespace OrvaneTeam
