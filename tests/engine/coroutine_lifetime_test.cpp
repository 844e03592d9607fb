#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/Harness.h"
#include "engine/time/Task.h"
using namespace engine;
namespace {
Task<int> WaitOnShared(std::shared_ptr<int> p) {
  co_await WaitUntil{[p] { return *p > 0; }};
  co_return *p;
}
Task<int> LoopOnShared(std::shared_ptr<int> p) {
  while (*p == 0) co_await NextFrame{};
  co_return *p;
}
// Temporaries inside a co_await expression must be destroyed exactly once: g++ 12 destroys some of them twice
// (the reason the project builds with clang).
TEST(CoroutineLifetime, ACaptureInsideTheAwaitedConditionKeepsItsCount) {
  engine::testing::Harness h;
  auto p = std::make_shared<int>(0);
  auto t = WaitOnShared(p);
  t.Start();
  h.RunFrames(2);
  *p = 3;
  h.RunFrames(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 3);
  EXPECT_EQ(p.use_count(), 2);
}
TEST(CoroutineLifetime, ASharedParameterSurvivesFrameWaits) {
  engine::testing::Harness h;
  auto p = std::make_shared<int>(0);
  auto t = LoopOnShared(p);
  t.Start();
  h.RunFrames(2);
  *p = 3;
  h.RunFrames(2);
  ASSERT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.Result(), 3);
}
}
