#pragma once
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

// The coins, hammers and meat collected during one run, banked once when the run's end popup closes it.
class CollectedResourceManager : public SingletonBehavior<CollectedResourceManager> {
 public:
  int collectedCoin = 0;
  int collectedHammer = 0;
  int collectedMeat = 0;

  int CollectedCoin() const { return collectedCoin; }
  void CollectingCoin(int amount) { collectedCoin += amount; }
  void CollectingHammer(int amount) { collectedHammer += amount; }
  void CollectingMeat(int amount) { collectedMeat += amount; }
  // Adds the counters to the player's wallet (a missing entry is created), saves, and zeroes them.
  void SaveColletectedResources();

  void Start() override { collectedCoin = 0; }
};

}  // namespace OrvaneTeam
