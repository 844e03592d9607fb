/*
 * Checks how a NavAgent walks: straight over x and z at its set speed, in fixed steps, so the
 * expected places follow from speed times simulated time. The tests set up a Harness, get an agent
 * from MakeAgent, give it a destination and advance the runtime by hand before they read position,
 * velocity and remaining distance. Stopping, warping and disabling leave the destination in place,
 * while ResetPath drops it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Call it with a Harness already alive, as the tests here do. Expected positions count on the
// default speed of 2 wherever no speed is passed.
NavAgent* MakeAgent(Vector3 at, float speed = 2.0f) {
  auto* go = GameObject::Create("agent");
  go->transform().SetPosition(at);
  auto* agent = go->AddComponent<NavAgent>();
  agent->SetSpeed(speed);
  return agent;
}

TEST(NavAgentTest, ArrivesInAStraightLineOnTheGroundPlane) {
  struct Case {
    const char* name;
    Vector3 to;
    float stopping;
    double seconds;
    Vector3 at;         // where the agent is after `seconds`
    float remaining;
  };
  // At speed 2 the first row walks 2.4 of its 5 units in 1.2 s, so it stands at 4 * 2.4 / 5 = 1.92
  // and 3 * 2.4 / 5 = 1.44 with 2.6 left. With a stopping distance of 1 the walk ends 4 units
  // along, at (3.2, 0, 2.4), and the remaining distance still counts to the destination itself.
  const Case cases[] = {
      {"part way", {4, 0, 3}, 0, 1.2, {1.92f, 0, 1.44f}, 2.6f},
      {"arrives exactly", {4, 0, 3}, 0, 3.0, {4, 0, 3}, 0},
      {"stops on the stopping circle", {4, 0, 3}, 1, 3.0, {3.2f, 0, 2.4f}, 1},
      {"already within stopping distance", {0.5f, 0, 0}, 1, 1.0, {0, 0, 0}, 0.5f},
      {"height is not walked", {3, 5, 0}, 0, 2.0, {3, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    NavAgent* agent = MakeAgent({0, 0, 0});
    agent->SetStoppingDistance(c.stopping);
    ASSERT_TRUE(agent->SetDestination(c.to));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), std::hypot(c.to.x, c.to.z), 1e-5f);  // ready at once
    h.RunFor(c.seconds, 50.0);
    Vector3 p = agent->transform().position();
    EXPECT_NEAR(p.x, c.at.x, 1e-4f);
    EXPECT_NEAR(p.y, c.at.y, 1e-4f);
    EXPECT_NEAR(p.z, c.at.z, 1e-4f);
    EXPECT_NEAR(agent->remainingDistance(), c.remaining, 1e-4f);
  }
}

// The walk is made of fixed steps: after the same step, the same place, at any frame rate.
TEST(NavAgentTest, SamePlaceAfterTheSameStepAtAnyFrameRate) {
  auto walk = [](double fps) {
    engine::testing::Harness h;
    NavAgent* agent = MakeAgent({0, 0, 0}, 3.7f);
    agent->SetDestination({5, 0, 2});
    std::map<int, Vector3> byStep;
    for (int i = 0; i < 200; ++i) {
      h.runtime().Step(1.0 / fps);
      // A frame that runs no fixed step writes its key again, so the map keeps the last place seen
      // for a step count.
      byStep[h.runtime().fixedStepCount] = agent->transform().position();
    }
    return byStep;
  };
  auto at60 = walk(60), at17 = walk(17);
  int shared = 0;
  for (auto& [step, p] : at17) {
    auto it = at60.find(step);
    if (it == at60.end()) continue;
    ++shared;
    EXPECT_EQ(it->second, p) << "step " << step;
  }
  // Guards against an empty comparison: with no step counts in common the loop above would check
  // nothing and still pass.
  EXPECT_GT(shared, 50);
}

TEST(NavAgentTest, VelocityStopAndWarp) {
  engine::testing::Harness h;
  NavAgent* agent = MakeAgent({0, 0, 0}, 5);
  agent->SetDestination({10, 0, 0});
  h.RunFrames(5, 50.0);
  EXPECT_NEAR(agent->velocity().x, 5.0f, 1e-4f);
  EXPECT_NEAR(agent->transform().position().x, 0.5f, 1e-4f);

  agent->SetIsStopped(true);
  h.RunFrames(5, 50.0);
  EXPECT_NEAR(agent->transform().position().x, 0.5f, 1e-4f);
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  agent->SetIsStopped(false);

  agent->Warp({9, 0, 0});
  EXPECT_NEAR(agent->remainingDistance(), 1.0f, 1e-5f);
  // 20 frames at 50 fps are 0.4 s, time for 2 units at speed 5 with only 1 left, so this also
  // shows that the agent does not overshoot.
  h.RunFrames(20, 50.0);
  EXPECT_EQ(agent->transform().position(), (Vector3{10, 0, 0}));
  EXPECT_EQ(agent->velocity(), Vector3::zero());  // standing at the destination

  // Paused game: no fixed steps, no walking.
  agent->SetDestination({0, 0, 0});
  Time::SetTimeScale(0);
  h.RunFrames(10, 50.0);
  EXPECT_EQ(agent->transform().position(), (Vector3{10, 0, 0}));
}

TEST(NavAgentTest, ADisabledAgentNeitherWalksNorTakesADestination) {
  engine::testing::Harness h;
  NavAgent* agent = MakeAgent({0, 0, 0});
  agent->SetDestination({10, 0, 0});
  agent->SetEnabled(false);
  h.RunFrames(10, 50.0);
  EXPECT_EQ(agent->transform().position(), Vector3::zero());
  EXPECT_FALSE(agent->SetDestination({-10, 0, 0}));
  EXPECT_TRUE(h.HasLog(LogLevel::Warning, "SetDestination"));
  // The refused call must not overwrite the destination, because enabling the agent resumes the
  // walk towards it.
  EXPECT_EQ(agent->destination(), (Vector3{10, 0, 0}));
  agent->SetEnabled(true);  // keeps its old destination
  h.RunFrames(10, 50.0);
  // 0.2 s at speed 2, counted from the moment the agent was enabled again.
  EXPECT_NEAR(agent->transform().position().x, 0.4f, 1e-4f);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  // Without a path the distance reads 0, not the 9.6 units that were left, so 0 alone does not
  // prove arrival.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  h.RunFrames(10, 50.0);
  EXPECT_NEAR(agent->transform().position().x, 0.4f, 1e-4f);

  // An obstacle is its flag.
  auto* obstacle = agent->gameObject().AddComponent<NavObstacle>();
  obstacle->SetEnabled(false);
  EXPECT_FALSE(obstacle->enabled());
}

}  // namespace
