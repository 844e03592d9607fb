// The scripted player's shop visit against the in-process stand-in: the free equipment chest opened, the daily
// pack claimed and the choice that opening earned picked, every tap through the event system; the visit ends on
// the home screen.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "fixture_copy.h"
#include "home/Adventure/AdventurePanel.h"
#include "items/Shop/ShopPanel.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
using nlohmann::json;

constexpr const char* kTour = "shop";
// Openings of the equipment kind counted so far: one more earns a choice (one per 50).
constexpr long long kCountedOpenings = 49;

// The sample fixtures with the equipment choice one opening away.
pallowin::devserver::DevServerOptions OneOpeningFromAChoice(const std::filesystem::path& dir) {
  pallowin::testing::CopyFixtures(dir, [](json&) {});
  json shop;
  {
    std::ifstream in(dir / "shop.json");
    shop = json::parse(in);
  }
  for (json& entry : shop["chooseCount"]) {
    if (entry["type"] == 1) {
      entry["count"] = kCountedOpenings;
      break;
    }
  }
  std::ofstream(dir / "shop.json") << shop.dump();
  pallowin::devserver::DevServerOptions options;
  options.fixturesDir = dir;
  return options;
}

class ShopAutoplay : public pallowin::testing::StandInGame {
 protected:
  ShopAutoplay() : StandInGame(OneOpeningFromAChoice(FixturesDir())) {}

  static std::filesystem::path FixturesDir() {
    return std::filesystem::temp_directory_path() /
           ("shop-autoplay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
  json State() { return json::parse(server.StateJson()); }
  json ItemChooseCount() {
    const json state = State();
    for (const json& entry : state["shop"]["chooseCount"])
      if (entry["type"] == 1) return entry;
    return json();
  }
};

TEST_F(ShopAutoplay, OpensTheFreeChestClaimsThePackPicksTheChoiceAndGoesHome) {
  std::set<std::string> done;
  std::string trace;
  AutoPlayer::Instance().onTourStep = [&](const std::string& tour, const std::string& step, bool acted) {
    trace += tour + ": " + step + (acted ? " +" : " -") + "\n";
    if (tour == kTour && acted) done.insert(step);
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  pallowin::testing::CloseHomeEntryNotices(h);
  ASSERT_TRUE(h.RunUntil([&] { return trace.find(std::string(kTour) + ": shop: home") != std::string::npos; }, 120.0))
      << trace;
  for (const char* step : {"shop: open", "shop: open the chest", "shop: chest rewards confirmed",
                           "shop: claim the daily pack", "shop: daily pack rewards confirmed", "shop: open the choice",
                           "shop: choice picked", "shop: home"})
    EXPECT_TRUE(done.contains(step)) << step << "\n" << trace;

  // One free opening of the owned-and-free normal equipment chest: the free one is taken, the chest kept.
  EXPECT_EQ(server.RequestsTo("/api/pallowin/shop/open-chest").size(), 1u);
  const json state = State();
  for (const json& free : state["shop"]["freeChests"])
    if (free["chestType"] == 1 && free["chestRarity"] == 0) EXPECT_EQ(free["isFree"], false);
  EXPECT_EQ(state["player"]["dataStorage"]["currencies"]["gem"], 1510) << "1500 held and the pack's 10; no gems spent";

  // The daily pack, once.
  ASSERT_EQ(server.RequestsTo("/api/pallowin/shop/buy-pack").size(), 1u);
  for (const json& pack : state["shop"]["dailyPacks"])
    EXPECT_EQ(pack["isCanBuy"], pack["packId"] != "daily_free_pack") << pack["packId"];

  // The choice the opening earned, picked and granted as a Legendary gear piece.
  EXPECT_EQ(ItemChooseCount()["count"], kCountedOpenings + 1);
  EXPECT_EQ(ItemChooseCount()["canOpen"], 0);
  ASSERT_EQ(server.RequestsTo("/api/pallowin/shop/choose-item").size(), 1u);
  const json& gear = state["player"]["equipment"];
  ASSERT_FALSE(gear.empty());
  EXPECT_EQ(gear.back()["itemRarity"], 4);
  EXPECT_EQ(gear.back()["id"].get<std::string>().rfind("item-choice-", 0), 0u);

  // Back on the home screen once the last tap has landed.
  HUDSystem* hud = HUDSystem::Instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(h.RunUntil([&] { return hud->IsShowingPanel<AdventurePanel>() && !hud->IsShowingPanel<ShopPanel>(); }, 2.0))
      << trace;
}

}  // namespace
