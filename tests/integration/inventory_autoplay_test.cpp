// The scripted player's tour of the inventory and the quests against the in-process stand-in: the three tabs
// opened and the completed quests claimed, every tap through the event system; no tower is played before the
// first journey.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;

class InventoryAutoplay : public pallowin::testing::StandInGame {
 protected:
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
};

TEST_F(InventoryAutoplay, ToursTheTabsAndClaimsTheQuests) {
  std::set<std::string> done;
  std::string trace;
  AutoPlayer::Instance().onTourStep = [&](const std::string& tour, const std::string& step, bool acted) {
    trace += tour + ": " + step + (acted ? " +" : " -") + "\n";
    if (tour == "inventory, forge, quests and dungeons" && acted) done.insert(step);
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  ASSERT_TRUE(h.RunUntil([&] { return done.contains("quests: close"); }, 120.0)) << trace;
  for (const char* step : {"inventory: heroes", "inventory: goods", "inventory: gear", "quests: claim"})
    EXPECT_TRUE(done.contains(step)) << step << "\n" << trace;
  EXPECT_GE(server.RequestsTo("/api/pallowin/quest/claim-quest").size(), 1u);
  // No floor is won yet and no journey was played: the towers wait for after the first journey.
  EXPECT_TRUE(server.RequestsTo("/api/pallowin/Dungeon/sweep-dungeon").empty());
  EXPECT_TRUE(server.RequestsTo("/api/pallowin/Dungeon/finish-dungeon").empty());
}

}  // namespace
