// The first-time tutorial played by the scripted player against the in-process stand-in: a fresh player through
// steps 0 to 4 (two tutorial battles, the new hero placed, two free chests, a first upgrade), and each later step
// from a player whose journey level or stones make it due. Every tap goes through the event system.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "fixture_copy.h"
#include "stand_in_game.h"
#include "tutorial/TutorialSystem.h"

namespace {

using namespace OrvaneTeam;
using json = nlohmann::json;

const std::vector<std::string> kSteps = {"Tut_00_First_Level", "Tut_01_Deploy_Hero", "Tut_02_Second_Level",
                                         "Tut_03_Claim_Chest", "Tut_04_Upgrade_Hero", "Tut_05_Skill_Tree",
                                         "Tut_06_Enter_Dungeon", "Tut_07_Claim_AFK", "Tut_08_Enter_Guild",
                                         "Tut_09_Forge_Item"};
constexpr const char* kSavePath = "/api/pallowin/adventure/save-tutorial";

// The ids the stand-in was asked to record, in order.
std::vector<std::string> SavedIds(const pallowin::devserver::DevServer& server) {
  std::vector<std::string> ids;
  for (const auto& request : server.RequestsTo(kSavePath))
    ids.push_back(json::parse(request.body, nullptr, false).value("tutorialId", std::string("?")));
  return ids;
}

std::vector<std::string> StoredIds(const pallowin::devserver::DevServer& server) {
  const json state = json::parse(server.StateJson());
  return state["player"]["dataStorage"]["tutorial"]["doneTutorials"].get<std::vector<std::string>>();
}

pallowin::devserver::DevServerOptions NewPlayer() {
  pallowin::devserver::DevServerOptions options;
  options.newPlayer = true;
  return options;
}

class FreshPlayer : public pallowin::testing::StandInGame {
 protected:
  FreshPlayer() : StandInGame(NewPlayer()) {}
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
};

TEST_F(FreshPlayer, TheScriptedPlayerTakesAFreshPlayerThroughStepsZeroToFour) {
  std::string taps;
  AutoPlayer::Instance().onTap = [&](const std::string& rule, const std::string& object) {
    taps += object + " (" + rule + ")\n";
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  ASSERT_TRUE(h.RunUntil([&] { return server.RequestsTo(kSavePath).size() >= 5; }, 900.0)) << taps;
  const std::vector<std::string> firstFive(kSteps.begin(), kSteps.begin() + 5);
  EXPECT_EQ(SavedIds(server), firstFive);
  EXPECT_EQ(StoredIds(server), firstFive);
  // Every focus found its control (the gear tab's three stages of step 4 among them).
  EXPECT_FALSE(h.HasLog("focus skipped")) << taps;
  EXPECT_FALSE(h.HasLog("ended unrecorded")) << taps;
  // Both tutorial battles were won, each one journey start in the tutorial mode.
  int tutorialStarts = 0;
  for (const auto& request : server.RequestsTo("/api/pallowin/journey/start"))
    if (json::parse(request.body, nullptr, false).value("type", -1) == 2) ++tutorialStarts;
  EXPECT_EQ(tutorialStarts, 2);
  // The two free rare chests were opened as tutorial openings, and the hero was levelled up and equipped.
  const auto chests = server.RequestsTo("/api/pallowin/shop/open-chest");
  ASSERT_EQ(chests.size(), 2u);
  for (const auto& request : chests) {
    const json body = json::parse(request.body, nullptr, false);
    EXPECT_EQ(body.value("chestRarity", -1), 1);
    EXPECT_TRUE(body.value("isInTutorial", false));
  }
  EXPECT_GE(server.RequestsTo("/api/pallowin/equip/upgrade-level").size(), 1u);
  EXPECT_GE(server.RequestsTo("/api/pallowin/equip/quick-equip-item").size(), 1u);
  EXPECT_GE(server.RequestsTo("/api/pallowin/equip/upgrade-all-slots").size(), 1u);
}

// A player for whom step `step` is the one due: every earlier step done, and what its condition needs.
struct LaterStep {
  int step;
  int journeyLevel;
};

std::filesystem::path LaterStepFixtures(const LaterStep& c) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tutorial_step_" + std::to_string(c.step) + "_" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  return pallowin::testing::CopyFixtures(dir, [c](json& player) {
    json& storage = player["dataStorage"];
    storage["tutorial"]["doneTutorials"] = std::vector<std::string>(kSteps.begin(), kSteps.begin() + c.step);
    storage["journeyLevel"] = c.journeyLevel;
    storage["numberPlayGame"] = c.journeyLevel;
    // An idle reward waiting since long ago, so the idle preview lists one.
    storage["userStateOfflineReward"]["lastUpdateTime"] = "2024-01-01T00:00:00Z";
  });
}

class LaterSteps : public pallowin::testing::StandInGame, public ::testing::WithParamInterface<LaterStep> {
 protected:
  LaterSteps() : StandInGame(Options()) {}
  static pallowin::devserver::DevServerOptions Options() {
    pallowin::devserver::DevServerOptions options;
    options.fixturesDir = LaterStepFixtures(GetParam());
    return options;
  }
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
};

TEST_P(LaterSteps, EachLaterStepPlaysInAScriptedRun) {
  const LaterStep& c = GetParam();
  const std::string id = kSteps[static_cast<std::size_t>(c.step)];
  std::string taps;
  AutoPlayer::Instance().onTap = [&](const std::string& rule, const std::string& object) {
    taps += object + " (" + rule + ")\n";
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  ASSERT_TRUE(h.RunUntil([&] { return !SavedIds(server).empty(); }, 300.0)) << taps;
  EXPECT_EQ(SavedIds(server), std::vector<std::string>{id});
  EXPECT_EQ(StoredIds(server).back(), id);
  EXPECT_FALSE(h.HasLog("ended unrecorded")) << taps;
  EXPECT_FALSE(h.HasLog("focus skipped")) << taps;
}

// Steps 5 to 8 wait for their journey levels; step 9 for step 8 and the blue stones the sample holds.
INSTANTIATE_TEST_SUITE_P(Tutorial, LaterSteps,
                         ::testing::Values(LaterStep{5, 4}, LaterStep{6, 6}, LaterStep{7, 7}, LaterStep{8, 8},
                                           LaterStep{9, 8}),
                         [](const ::testing::TestParamInfo<LaterStep>& info) {
                           return "Step" + std::to_string(info.param.step);
                         });

}  // namespace
