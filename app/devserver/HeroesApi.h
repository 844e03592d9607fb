/*
 * Declares the request handlers for the hero line-up and tutorial progress, which keep their data
 * in the PlayerState given at construction.
 */
#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// Hero slots, levels and the tutorial.
class HeroesApi {
 public:
  using Json = wire::Json;

  explicit HeroesApi(PlayerState& state) : state_(state) {}

  Json AddHeroSlot(const ApiCall& call);
  Json SetPlaceInMap(const ApiCall& call);
  Json UpgradeLevel(const ApiCall& call);
  Json SaveTutorial(const ApiCall& call);

 private:
  // Not owned: it must outlive this object.
  PlayerState& state_;
};

}  // namespace pallowin::devserver
