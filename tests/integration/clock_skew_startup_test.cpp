// A device clock that is off still signs in and reaches "Home": a fresh token that looks expired is refreshed,
// and the download's requests wait for that refresh instead of carrying the token it rotates away.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "devserver/DevServer.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"
#include "engine/time/DateTime.h"
#include "foundation/Contexts/MainContext.h"
#include "stand_in_game.h"

namespace {

struct SkewCase {
  const char* name;
  std::chrono::seconds offset;  // device clock minus the server's
};

TEST(ClockSkewStartUp, AnHourADayOrAWeekOffStillReachesHome) {
  using std::chrono::hours;
  const SkewCase cases[] = {{"an hour ahead", hours(1)},
                            {"a day ahead", hours(24)},
                            {"a week ahead", hours(24 * 7)},
                            {"an hour behind", -hours(1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    pallowin::devserver::DevServer server;
    server.Start(0);
    const auto serverNow =
        std::chrono::duration_cast<std::chrono::seconds>(server.Now().time_since_epoch()).count();
    h.SetWallClock(engine::DateTime::FromUnixTimeSeconds(serverNow + c.offset.count()));
    pallowin::testing::StartProgramAgainst(h, server);
    const bool home = h.RunUntil(
        [] {
          engine::Scene* scene = engine::SceneManager::GetActiveScene();
          return scene != nullptr && scene->name() == "Home" && OrvaneTeam::MainContext::loadedData();
        },
        60.0);
    EXPECT_TRUE(home);
    EXPECT_FALSE(h.HasLog("Failed to init user data"));
    EXPECT_FALSE(server.RequestsTo("/api/pallowin/game/init").empty());
    if (c.offset.count() > 0) {
      EXPECT_FALSE(server.RequestsTo("/api/pallowin/auth/refresh-token").empty()) << "the fresh token looked expired";
    }
    engine::WebRequest::SetTransport(nullptr);
    server.Stop();
  }
}

}  // namespace
