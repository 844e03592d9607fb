// The scripted player against a stand-in that refuses every request of the tours (everything but the sign-in and
// the journey): it closes what a refusal left open and still starts and finishes journeys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "stand_in_game.h"
#include "ui_shell/HUDSystem.h"

namespace {

using namespace OrvaneTeam;

class AutoplayRefusals : public pallowin::testing::StandInGame {
 protected:
  void SetUp() override {
    server.Start(0);
    SetUpAutoPlay();
    StartProgram();
  }
  std::size_t Requests(const char* path) const { return server.RequestsTo(path).size(); }
};

TEST_F(AutoplayRefusals, JourneysStillStartAndFinishWhenEveryTourRequestIsRefused) {
  std::vector<std::string> taps;
  AutoPlayer::Instance().onTap = [&](const std::string& rule, const std::string& object) {
    taps.push_back(object + " (" + rule + ")");
  };
  AutoPlayer::Instance().onTourStep = [&](const std::string& tour, const std::string& step, bool done) {
    taps.push_back("tour " + tour + ": " + step + (done ? "" : " (passed over)"));
  };
  ASSERT_TRUE(h.RunUntil(AtHome, 60.0));
  // From home on, only the journey (and the session's own upkeep) is answered.
  server.RefuseRequests([](const pallowin::devserver::RecordedRequest& request) {
    return request.path.find("/journey/") == std::string::npos && request.path.find("/auth/") == std::string::npos;
  });
  const auto trail = [&] {
    std::string text;
    for (std::size_t i = taps.size() > 40 ? taps.size() - 40 : 0; i < taps.size(); ++i) text += taps[i] + "\n";
    if (HUDSystem* hud = HUDSystem::Existing())
      for (const auto& panel : hud->panels)
        if (panel) text += std::string("panel ") + panel->gameObject().name() + (panel->gameObject().activeInHierarchy() ? " shown" : "") + "\n";
    return text;
  };
  // A refusal's message closes the screen it left at once, and the steps that needed that screen are passed over
  // from home without waiting out their patience one by one: the tours are over and the first journey starts
  // well within a minute of loop time (waiting out each step took over one).
  ASSERT_TRUE(h.RunUntil([&] { return Requests("/api/pallowin/journey/start") >= 1; }, 50.0)) << trail();
  ASSERT_TRUE(h.RunUntil([&] { return Requests("/api/pallowin/journey/end") >= 2; }, 1500.0)) << trail();
  EXPECT_GE(Requests("/api/pallowin/journey/start"), 2u);
}

}  // namespace
