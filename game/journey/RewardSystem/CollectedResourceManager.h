#pragma once
#include <algorithm>

#include "foundation/Singletons/SingletonBehavior.h"
#include "foundation/Utils/SaturatingInt.h"

namespace OrvaneTeam {

// The coins, hammers and meat collected during one run, banked once when the run's end popup closes it.
class CollectedResourceManager : public SingletonBehavior<CollectedResourceManager> {
 public:
  int collectedCoin = 0;
  int collectedHammer = 0;
  int collectedMeat = 0;

  int CollectedCoin() const { return collectedCoin; }
  // A loss (a negative amount) takes at most what the run has collected: nothing is banked below zero.
  void CollectingCoin(int amount) { collectedCoin = Collect(collectedCoin, amount); }
  void CollectingHammer(int amount) { collectedHammer = Collect(collectedHammer, amount); }
  void CollectingMeat(int amount) { collectedMeat = Collect(collectedMeat, amount); }
  // Adds the counters to the player's wallet (a missing entry is created), saves, and zeroes them.
  void SaveColletectedResources();

  void Start() override { collectedCoin = 0; }

 private:
  static int Collect(int counter, int amount) { return std::max(0, SaturatingAdd(counter, amount)); }
};

}  // namespace OrvaneTeam
