#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The shop: its state and the daily packs.
class ShopApi {
 public:
  using Json = wire::Json;

  explicit ShopApi(PlayerState& state) : state_(state) {}

  Json ShopInfo(const ApiCall& call);
  Json ShopBuyPack(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
