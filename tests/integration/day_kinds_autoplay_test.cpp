// Every kind of day the sample journeys now hold, played by the scripted player in the real scenes against the
// stand-in: each day loads its event and the run reaches its end report.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "devserver/DevServer.h"
#include "stand_in_game.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart, while every call within one
// process gives the same path, so the fixture's destructor finds the directory again.
fs::path ContentDir() { return fs::temp_directory_path() / ("day_kinds_content_" + std::to_string(::getpid())); }

// Builds a content directory that is mostly links to the real one. The text folder is made for
// real, because writing journey1.json through a linked folder would overwrite the game's own file.
pallowin::devserver::DevServerOptions EveryKind() {
  // The game's content, with journey 1 replaced.
  const fs::path dir = ContentDir();
  const fs::path real = pallowin::devserver::DevServerOptions::DefaultContentDir();
  fs::create_directories(dir / "text");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "text") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "text"))
    if (entry.path().filename() != "journey1.json") fs::create_symlink(entry.path(), dir / "text" / entry.path().filename());
  json days = json::array();
  int n = 0;
  for (const char* kind : {"EMPTY", "FortuneChest", "ArcaneTower", "RestEvent", "FlipCard", "BadEvents",
                           "SlotMachineEvent", "UnoccupiedHutEvent", "FortuneWheel", "Normal", "CampfireEvent",
                           "ListEvents", "WildCaveEvent", "Battle"}) {
    // Counted up before use, so the fourteen days run from kinds_day1 to kinds_day14. The Battle
    // day alone names an encounter.
    ++n;
    days.push_back({{"id", "kinds_day" + std::to_string(n)},
                    {"number", n},
                    {"type", kind},
                    {"data",
                     {{"event_id", ""},
                      {"reward", json::array()},
                      {"possible_encounter", std::string(kind) == "Battle" ? json{"easy_1"} : json::array()},
                      {"possible_events", {{{"possible_event_type", "RandomEvent"}, {"amount", 1.0}}}},
                      {"BattleDifficult", "EasyBattle"},
                      {"DayLuckyType", "Normal"}}},
                    {"dungeon_monster_strength_rate", 0.0}});
  }
  const json journey = {{"monster_strength_rate", 0.5}, {"luck_chance", 0.0}, {"bad_chance", 0.0},
                        {"coin_reward_rate", 1},        {"journey_name", "Every Kind"}, {"days", days}};
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a server reads it.
  std::ofstream(dir / "text" / "journey1.json") << journey.dump(2);
  pallowin::devserver::DevServerOptions options;
  options.contentDir = dir;
  return options;
}

class DayKinds : public pallowin::testing::StandInGame {
 protected:
  DayKinds() : StandInGame(EveryKind()) {}
  // Removing the tree deletes the links themselves and not what they point to.
  ~DayKinds() override { fs::remove_all(ContentDir()); }
  // Autoplay is set up before the program starts, so the player is ready from the first scene.
  void SetUp() override {
    server.Start(0);
    OrvaneTeam::SetUpAutoPlay();
    StartProgram();
  }
};

TEST_F(DayKinds, TheScriptedPlayerPlaysEveryKindOfDayToTheEnd) {
  std::string taps;
  OrvaneTeam::AutoPlayer::Instance().onTap = [&](const std::string& rule, const std::string& object) {
    taps += "\n  tap " + object + " (" + rule + ")";
    // Keeps the newest 3000 characters, so a failure message shows the taps that led up to the
    // stop.
    if (taps.size() > 3000) taps.erase(0, taps.size() - 3000);
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 120.0));
  pallowin::testing::CloseHomeEntryNotices(h);  // the account tour's; this test is about the days
  auto lastDay = [&] {
    std::string last;
    // The whole log is scanned and the last match wins, which names the day the run was on when it
    // stalled.
    for (const auto& line : h.logs())
      if (line.message.rfind("current event type", 0) == 0) last = line.message;
    return last;
  };
  // The end request reaching the server is the finish line. A day that the player cannot get past
  // shows up as this wait running out.
  ASSERT_TRUE(h.RunUntil([&] { return !server.RequestsTo("/api/pallowin/journey/end").empty(); }, 1500.0))
      << "stopped at " << lastDay() << "; starts " << server.RequestsTo("/api/pallowin/journey/start").size()
      << taps;
  EXPECT_FALSE(h.HasLog("Missing event with address"));
  EXPECT_FALSE(h.HasLog("Missing event Id"));
  EXPECT_FALSE(h.HasLog("ListEvents")) << "the list day comes as a concrete kind";
}

}  // namespace
