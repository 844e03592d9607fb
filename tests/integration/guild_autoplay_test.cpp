// The scripted player's guild tour against the in-process stand-in: a player with the founding price founds a
// guild, plays one raid to its end, claims, buys with the day's free donation and, as master, approves a join
// request; a player without it joins an open guild. Every tap goes through the event system.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "backend/Records/EventRecords.h"
#include "foundation/Config/EventRunningData.h"
#include "fixture_copy.h"
#include "stand_in_game.h"

namespace {

using namespace OrvaneTeam;
namespace fs = std::filesystem;

fs::path FreshDir() {
  return fs::temp_directory_path() /
         ("guild_autoplay_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

pallowin::devserver::DevServerOptions WithGems(const fs::path& dir, int gems) {
  pallowin::devserver::DevServerOptions options;
  options.fixturesDir = pallowin::testing::CopyFixtures(
      dir, [gems](nlohmann::json& player) { player["dataStorage"]["currencies"]["gem"] = gems; });
  return options;
}

class GuildAutoplay : public pallowin::testing::StandInGame {
 protected:
  // The base is built first: its folder is made before the members are.
  explicit GuildAutoplay(int gems) : StandInGame(WithGems(NextDir() = FreshDir(), gems)), dir_(NextDir()) {}
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    AutoPlayer::Instance().onTourStep = [this](const std::string& tour, const std::string& step, bool acted) {
      trace += tour + ": " + step + (acted ? " +" : " -") + "\n";
      if (tour == "guild") (acted ? done : passed).insert(step);
    };
    AutoPlayer::Instance().onTap = [this](const std::string& rule, const std::string& object) {
      trace += "  tap " + object + " (" + rule + ")\n";
    };
    StartProgram();
  }
  void TearDown() override {
    StandInGame::TearDown();
    fs::remove_all(dir_);
  }
  // The tour up to its way home, from the first visit home.
  void PlayTour() {
    ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
    pallowin::testing::CloseHomeEntryNotices(h);
    // As after the day's claim: the raid's way home shows no login reward again.
    for (EventData& event : EventRunningData::ListEvent)
      if (event.eventType() == EventData::EventTypes::event_sevenday) event.lastClaimTime = engine::DateTime::UtcNow();
    ASSERT_TRUE(h.RunUntil([&] { return done.contains("home screen") || passed.contains("home screen"); }, 300.0))
        << trace;
  }
  size_t Sent(const char* path) const { return server.RequestsTo(path).size(); }

  static fs::path& NextDir() {
    static fs::path next;
    return next;
  }

  fs::path dir_;
  std::set<std::string> done, passed;
  std::string trace;
};

struct GuildAutoplayFounder : GuildAutoplay {
  GuildAutoplayFounder() : GuildAutoplay(5000) {}
};
struct GuildAutoplayJoiner : GuildAutoplay {
  GuildAutoplayJoiner() : GuildAutoplay(50) {}
};

TEST_F(GuildAutoplayFounder, FoundsRaidsClaimsBuysAndApproves) {
  PlayTour();
  for (const char* step : {"guild: found or join", "guild: type the name", "guild: found it", "raid: start",
                           "raid: played out", "raid: claim", "hall: confirm the donation",
                           "requests: approve the first", "shop: buy the first affordable offer", "home screen"})
    EXPECT_TRUE(done.contains(step)) << step << "\n" << trace;
  EXPECT_EQ(Sent("api/pallowin/guild/create"), 1u);
  EXPECT_EQ(Sent("api/pallowin/guild/join"), 0u);
  EXPECT_EQ(Sent("api/pallowin/guild/attack-bot"), 1u) << trace;
  EXPECT_EQ(Sent("api/pallowin/guild/claim-boss-reward"), 1u);
  EXPECT_EQ(Sent("api/pallowin/guild/donate"), 1u);
  EXPECT_EQ(Sent("api/pallowin/guild/accept-join-request"), 1u);
  EXPECT_EQ(Sent("api/pallowin/guild/buy-shop-item"), 1u);
  EXPECT_TRUE(InScene("Home"));
  EXPECT_TRUE(h.RunUntil([] { return AutoPlayer::Instance().ToursDone() || !InScene("Home"); }, 60.0)) << trace;
}

TEST_F(GuildAutoplayJoiner, JoinsAnOpenGuildAndLeavesTheRequestsAlone) {
  PlayTour();
  EXPECT_TRUE(done.contains("guild: found or join")) << trace;
  EXPECT_EQ(Sent("api/pallowin/guild/create"), 0u);
  EXPECT_EQ(Sent("api/pallowin/guild/join"), 1u);
  EXPECT_EQ(Sent("api/pallowin/guild/attack-bot"), 1u) << trace;
  // A member has no join-request list.
  EXPECT_EQ(Sent("api/pallowin/guild/join-requests"), 0u);
  EXPECT_EQ(Sent("api/pallowin/guild/accept-join-request"), 0u);
  EXPECT_TRUE(InScene("Home"));
}

}  // namespace
