#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// The records that the sign-in download reads: the start-up data, the user, the inventory, the heroes, the
// equipment and the talent tree. None of them changes the state.
class DownloadApi {
 public:
  using Json = wire::Json;

  explicit DownloadApi(PlayerState& state) : state_(state) {}

  Json Init(const ApiCall& call);
  Json User(const ApiCall& call);
  Json Inventory(const ApiCall& call);
  Json Characters(const ApiCall& call);
  Json Items(const ApiCall& call);
  Json TalentTree(const ApiCall& call);

 private:
  PlayerState& state_;
};

}  // namespace pallowin::devserver
