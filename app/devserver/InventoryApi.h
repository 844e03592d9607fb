#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// Dismantling gear into hammers.
class InventoryApi {
 public:
  using Json = wire::Json;
  static constexpr std::size_t kMaxItems = 200;

  explicit InventoryApi(PlayerState& state) : state_(state) {}

  // Removes every listed item, worn ones too (their hero slots let go of them), and pays 1 + the item's rarity
  // hammers each. The whole list is checked before anything changes: an unknown or repeated id refuses it all.
  Json DisintegrateMultiple(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
