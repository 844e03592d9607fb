#pragma once

#include "devserver/ApiCall.h"
#include "devserver/PlayerState.h"

namespace pallowin::devserver {

// Daily quests and the daily and weekly milestones, against the quest definitions of the init configuration.
class QuestApi {
 public:
  using Json = wire::Json;

  explicit QuestApi(PlayerState& state) : state_(state) {}

  // Counts `amount` (1 to 100) on every daily quest of that key.
  Json AddEventQuest(const ApiCall& call);
  // A completed, unclaimed quest: its points go to both bars.
  Json ClaimQuest(const ApiCall& call);
  // A reached, unclaimed milestone: its rewards are credited (chests into the inventory) and listed.
  Json ClaimMileStone(const ApiCall& call);

  // After a game's end: when it was the first, the cat joins the owned heroes (once), as the home map shows it.
  void GrantFirstGameHero();

 private:
  Json& Progress();
  // A list of the quest configuration; an empty one when it is missing.
  const Json& Config(const char* list) const;
  void CreditReward(const Json& reward);

  PlayerState& state_;
};

}  // namespace pallowin::devserver
