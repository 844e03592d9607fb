// The README's main job played in the real scenes against the in-process stand-in: a new player through the
// tutorial, the home tours and several journeys, twenty minutes of loop time on the virtual clock. A log line of
// missing content or wiring fails it, so a piece left unwired fails here and not in a player's hands.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoPlaySetup.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "autoplay/AutoPlayer.h"
#include "scenes/GameSetup.h"
#include "stand_in_game.h"

namespace {

using json = nlohmann::json;

// What a missing sound, icon, template, panel, handler or table logs.
constexpr std::string_view kMissingLines[] = {
    "Can't find",              // sounds, icons, UI panels
    "Template not found",      // templates
    "could not be found",      // animator states
    "no restart handler",      // the executable's restart
    "Missing event with address",
    "Missing art table",       // art tables of the content
    "Art table ",              // a sprite an art table names is missing
    "Failed to preload sprite",
    "Sprite not preloaded",
    "Không tìm thấy icon",     // an end-of-run entry without an icon
    "has no renderer",
    "clip lists",
    "no hero icon table",
    "Missing particle",        // an effect template without its particles
};

// Lines another open issue clears, each with its owner, dropped when that branch is merged; none is left.
struct Allowed {
  std::string_view owner;
  std::string_view line;
};
constexpr std::array<Allowed, 0> kAllowedForNow{};

bool Allowed(std::string_view line) {
  for (const auto& allowed : kAllowedForNow)
    if (line.find(allowed.line) != std::string_view::npos) return true;
  return false;
}

bool Missing(std::string_view line) {
  for (std::string_view pattern : kMissingLines)
    if (line.find(pattern) != std::string_view::npos) return true;
  return false;
}

pallowin::devserver::DevServerOptions NewPlayer() {
  pallowin::devserver::DevServerOptions options;
  options.newPlayer = true;
  return options;
}

class WholeSession : public pallowin::testing::StandInGame {
 protected:
  WholeSession() : StandInGame(NewPlayer()) {}
  void SetUp() override {
    server.Start(0);
    OrvaneTeam::SetUpAutoPlay();
    StartProgram();
    OrvaneTeam::GameSetup::InstallRestartHandler();
  }
};

TEST_F(WholeSession, ANewPlayersSessionLogsNoMissingContentOrWiring) {
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  h.RunFor(1200.0);  // the README's minute at speed 20
  // The session went through the tutorial, the tours and journeys beyond the tutorial's.
  // (The stand-in's request log keeps only the latest requests, so the counts come from the states.)
  const json state = json::parse(server.StateJson());
  EXPECT_GE(state["player"]["dataStorage"]["tutorial"]["doneTutorials"].size(), 5u);
  ASSERT_TRUE(OrvaneTeam::PlayerData::storageData);
  EXPECT_GE(OrvaneTeam::PlayerData::storageData->numberPlayGame, 3);  // the two tutorial battles and journeys
  EXPECT_GT(OrvaneTeam::AutoPlayer::Instance().tourSteps(), 50);
  EXPECT_TRUE(h.HasLog("Background for journey level")) << "the log is read (the home backdrop says its level)";
  int missing = 0;
  for (const auto& line : h.logs()) {
    if (!Missing(line.message) || Allowed(line.message)) continue;
    if (++missing <= 20) ADD_FAILURE() << line.message;
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
