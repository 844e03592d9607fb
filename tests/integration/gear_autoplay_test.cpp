// The scripted player's gear and stars tour against the in-process stand-in: in the first squad hero's detail
// the gear tab is opened, quick equip fills the empty kinds, the first worn item is upgraded once, the star-up
// tab stars the hero up (the sample Rabbit holds the copy star 0 needs), and the tour ends on the home screen;
// every tap goes through the event system.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

constexpr const char* kTour = "gear and stars";

class GearAutoplay : public pallowin::testing::StandInGame {
 protected:
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
  json Server() const { return json::parse(server.StateJson())["player"]; }
  static const json* Find(const json& list, const std::string& id) {
    for (const json& entry : list)
      if (entry.value("id", "") == id) return &entry;
    return nullptr;
  }
};

TEST_F(GearAutoplay, EquipsUpgradesAndStarsUpTheFirstSquadHero) {
  std::set<std::string> acted;
  std::string trace;
  bool ended = false;
  AutoPlayer::Instance().onTourStep = [&](const std::string& tour, const std::string& step, bool done) {
    trace += tour + ": " + step + (done ? " +" : " -") + "\n";
    if (tour != kTour) return;
    if (done) acted.insert(step);
    if (step == "home screen") ended = true;
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  const json before = Server();
  ASSERT_TRUE(h.RunUntil([&] { return ended; }, 120.0)) << trace;
  for (const char* step : {"gear tab", "quick equip", "a worn item", "upgrade it once", "close the gear popup",
                           "star-up tab", "star up", "back", "home screen"})
    EXPECT_TRUE(acted.contains(step)) << step << "\n" << trace;

  ASSERT_EQ(server.RequestsTo("/api/pallowin/equip/quick-equip-item").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/api/pallowin/equip/quick-equip-item")[0].query, "slotIndex=0");
  const auto upgrades = server.RequestsTo("/api/pallowin/equip/upgrade-item");
  ASSERT_EQ(upgrades.size(), 1u) << trace;
  EXPECT_EQ(server.RequestsTo("/api/pallowin/equip/upgrade-star").size(), 1u);

  // The server's state moved: Rabbit's slot wears every kind, the tapped item is one level up and paid for,
  // Rabbit is a star up.
  const json after = Server();
  const json& slot = after["dataStorage"]["heroSlots"][0];
  EXPECT_EQ(slot["userCharacterId"], "char-rabbit");
  EXPECT_EQ(slot["itemSlots"].size(), 6u) << slot.dump();
  const std::string upgraded = upgrades[0].query.substr(upgrades[0].query.find('=') + 1);
  const json* item = Find(after["equipment"], upgraded);
  const json* itemBefore = Find(before["equipment"], upgraded);
  ASSERT_NE(item, nullptr) << upgraded;
  ASSERT_NE(itemBefore, nullptr) << upgraded;
  EXPECT_EQ((*item)["level"].get<int>(), (*itemBefore)["level"].get<int>() + 1);
  EXPECT_TRUE((*item)["isEquipped"].get<bool>());
  EXPECT_LT(after["dataStorage"]["currencies"]["hammer"].get<int>(), before["dataStorage"]["currencies"]["hammer"].get<int>());
  const json* rabbit = Find(after["characters"], "char-rabbit");
  ASSERT_NE(rabbit, nullptr);
  EXPECT_EQ((*rabbit)["star"].get<int>(), 1);

  // Back on the home screen, nothing of the hero screens left above it.
  h.RunFrames(2);
  HUDSystem* hud = HUDSystem::Existing();
  ASSERT_NE(hud, nullptr);
  AdventurePanel* home = hud->GetActivePanel<AdventurePanel>();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->gameObject().activeInHierarchy());
  HeroDetailPanel* detail = hud->GetActivePanel<HeroDetailPanel>();
  EXPECT_TRUE(detail == nullptr || !detail->gameObject().activeInHierarchy());
}

}  // namespace
