/*
 * Checks tween timing, easing, looping, killing and sequencing by stepping a test runtime with
 * fixed time deltas and reading the animated value after each step. Tweens are built through
 * fluent setters and then advanced only by Step, so each expected number can be worked out from
 * elapsed time over duration. Linear easing is set wherever a mid-flight value is compared.
 * Callbacks bump local counters or append to local lists, which show how often and in what order
 * events fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
  engine::testing::Harness h;
  float value = 0;
  void Step(double dt) { h.runtime().Step(dt); }
  // Both closures capture the fixture, so the tween reads and writes the shared value. The start
  // is whatever value holds when the tween begins, not when it is built. Linear easing keeps the
  // sums simple: from 0 to 10 over 1 second, 0.5 seconds gives 5.
  Tween ValueTo(float end, float duration) {
    return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, KnownPoints) {
  // The points follow from the formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InCirc
  // at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. In and Out forms mirror each other, so their values at 0.5
  // add up to 1, as with 0.234375 and 0.765625 for the bounces.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},      {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 0.29289322f},  {Ease::OutSine, 0.5f, 0.70710677f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
  // Every curve starts at 0 and ends at 1, and clamps outside.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    // Casting the counter works only while the enumerators are contiguous from 0 and InOutBounce
    // is the last; a curve placed after it would not be reached by this loop.
    auto e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(EvaluateEase(e, 0.0f), 0.0f) << EaseName(e);
    EXPECT_FLOAT_EQ(EvaluateEase(e, 1.0f), 1.0f) << EaseName(e);
    EXPECT_FLOAT_EQ(EvaluateEase(e, 1.5f), 1.0f) << EaseName(e);
    // Each name must survive a round trip through the parser. The assert stops the test on a
    // failed parse, since comparing an unset result would tell nothing.
    Ease parsed{};
    ASSERT_TRUE(TryParseEase(EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
  }
}

TEST_F(TweenTest, ACallbackThatReplacesItselfFinishesItsOwnRun) {
  Tween t = ValueTo(1, 0.1f).SetLoops(3);
  std::vector<std::string> calls;
  // A capture too large for the small-object buffer, so the closure lives on the heap.
  const std::string label(64, 'u');
  // The closure replaces itself and then still reads its captured label. The tween has to keep the
  // running closure alive until it returns, or label would be read after its memory was freed.
  t.OnStepComplete([&t, &calls, label] {
    t.OnStepComplete([&calls] { calls.push_back("replacement"); });
    calls.push_back(label.substr(0, 1));
  });
  // Same hazard with nullptr: the handler clears itself, then uses its capture. It must run once
  // and not again on later frames.
  t.OnUpdate([&t, &calls, label] {
    t.OnUpdate(nullptr);
    calls.push_back(label.substr(0, 2));
  });
  // Thirty frames of 1/60 make 0.5 seconds, enough for the three loops of 0.1 seconds each.
  for (int i = 0; i < 30; ++i) Step(1.0 / 60);
  // The first frame's update gives "uu", the first loop end gives "u", and the replacement handles
  // loop ends two and three.
  EXPECT_EQ(calls, (std::vector<std::string>{"uu", "u", "replacement", "replacement"}));
}

TEST_F(TweenTest, RunsOverItsDurationAfterItsDelayAndCompletesOnce) {
  int completes = 0, starts = 0;
  Tween t = ValueTo(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
  Step(0.25);
  EXPECT_EQ(starts, 0);
  value = 2;  // the start value is read when the delay ends
  Step(0.25);
  EXPECT_EQ(starts, 1);
  EXPECT_FLOAT_EQ(value, 2);
  // Half of the 1 second duration has passed since the delay ended: 2 + (10 - 2) * 0.5 = 6.
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 6);
  // Only 0.5 seconds remain, so this step overshoots; the value must stop at 10 rather than run
  // on.
  Step(0.6);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  Step(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    LoopType type;
    int loops;
    double at;
    float expected;
  };
  // Yoyo at 1.25 is a quarter of the way back from 10, so 7.5. Incremental at 2.5 has two full
  // loops behind it and half of a third: 20 + 5 = 25. A loop count of -1 never ends, so 10.25
  // seconds leaves it at 2.5 in its eleventh pass.
  const Case cases[] = {
      {LoopType::Restart, 2, 1.5, 5},      {LoopType::Restart, 2, 2.5, 10},
      {LoopType::Yoyo, 2, 1.25, 7.5f},     {LoopType::Yoyo, 2, 3.0, 0},
      {LoopType::Yoyo, 3, 3.0, 10},        {LoopType::Incremental, 3, 2.5, 25},
      {LoopType::Incremental, 3, 9.0, 30}, {LoopType::Restart, -1, 10.25, 2.5f},
  };
  for (const auto& c : cases) {
    value = 0;
    int steps = 0;
    Tween t = ValueTo(10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    // The small slack keeps rounding in the running sum from adding an extra step; 1.5 seconds
    // takes six steps.
    for (double done = 0; done + 1e-9 < c.at; done += 0.25) Step(0.25);
    EXPECT_NEAR(value, c.expected, 1e-4f) << "type " << static_cast<int>(c.type) << " loops " << c.loops
                                           << " at " << c.at;
    if (c.loops < 0) {
      EXPECT_TRUE(t.IsActive());
      EXPECT_EQ(steps, 10);
    }
    // A tween still active here would go on writing the shared value in the next case, and its
    // callback refers to steps, which ends with this iteration.
    t.Kill();
  }
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
  int completes = 0, kills = 0;
  Tween a = ValueTo(10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Step(0.5);
  // A plain kill freezes the value where it is and fires OnKill but not OnComplete.
  a.Kill();
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  Step(1);
  EXPECT_FLOAT_EQ(value, 5);

  // This one starts from the 5 left by the first tween. Kill(true) jumps to the end value and
  // fires both callbacks, so kills reaches 2 while completes is only 1.
  Tween b = ValueTo(20, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Step(0.5);
  b.Kill(true);
  EXPECT_FLOAT_EQ(value, 20);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(b.IsActive());

  // Completing a tween that never started still reads its start value first (yoyo ends where it began).
  value = 3;
  ValueTo(20, 1).SetLoops(2, LoopType::Yoyo).SetId("yoyo");
  EXPECT_EQ(Tween::KillById("yoyo", true), 1);
  EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenTest, KillAndRewindByIdAndTarget) {
  GameObject* go = GameObject::Create("Mover");
  GameObject* other = GameObject::Create("Other");
  // Move and scale share one transform as target, so KillAll on it counts 2. The id "up" spans two
  // tweens with unrelated targets, which shows that ids and targets are separate keys.
  Tweens::LocalMove(go->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::Scale(go->transform(), 2.0f, 1);
  Tweens::LocalMove(other->transform(), {0, 10, 0}, 1).SetEase(Ease::Linear).SetId("up");
  ValueTo(10, 1).SetId("up");
  Step(0.5);
  EXPECT_TRUE(Tween::IsTweening(go->transform()));
  EXPECT_EQ(Tween::KillAll(go->transform()), 2);
  EXPECT_FALSE(Tween::IsTweening(go->transform()));

  EXPECT_EQ(Tween::RewindById("up"), 2);
  EXPECT_FLOAT_EQ(other->transform().localPosition().y, 0);
  EXPECT_FLOAT_EQ(value, 0);
  Step(0.5);  // rewound tweens are paused
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_EQ(Tween::PlayById("up"), 2);
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_EQ(Tween::KillById("up"), 2);
  // The return value counts tweens actually killed, so a repeat gives 0.
  EXPECT_EQ(Tween::KillById("up"), 0);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 5);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenAndSequence) {
  GameObject* go = GameObject::Create("Doomed");
  int completes = 0, kills = 0;
  Tween t = Tweens::Move(go->transform(), {5, 5, 5}, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  GameObject* nested = GameObject::Create("Nested");
  int sequenceEnds = 0;
  // The scale takes 0.5 seconds and its target is destroyed at 0.25, so the callback can be
  // reached only if the sequence keeps its timing without the target.
  Sequence s = Sequence::Create()
                   .Append(Tweens::Scale(nested->transform(), 3.0f, 0.5f))
                   .AppendCallback([&] { ++sequenceEnds; });
  Step(0.25);
  Object::Destroy(go);
  Object::Destroy(nested);
  Step(0.1);  // destroyed at the end of that frame
  Step(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  // A sequence skips a nested tween whose target is gone and still reaches its callbacks.
  EXPECT_EQ(sequenceEnds, 1);
}

TEST_F(TweenTest, SequenceTiming) {
  std::vector<std::pair<std::string, double>> events;
  auto mark = [&](std::string what) { events.emplace_back(std::move(what), Time::timeAsDouble()); };
  GameObject* go = GameObject::Create("Seq");
  float joined = 0, inserted = 0;
  Sequence s = Sequence::Create();
  // Resulting timeline in seconds: first move 0 to 1, second move 1 to 2, joined value 1 to 1.5,
  // inserted value 0.75 to 1.25, interval 2 to 2.5, then "end". Join lines up with the start of
  // the last appended tween, while Insert uses absolute time and does not shift later appends.
  s.AppendCallback([&] { mark("begin"); })
      .Append(Tweens::LocalMoveX(go->transform(), 10, 1).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(go->transform(), 20, 1).SetEase(Ease::Linear))
      .Join(Tween::To<float>([&] { return joined; }, [&](float v) { joined = v; }, 1, 0.5f).SetEase(Ease::Linear))
      .Insert(0.5f, Tween::To<float>([&] { return inserted; }, [&](float v) { inserted = v; }, 1, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetDelay(0.25f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { mark("end"); })
      .InsertCallback(1.0f, [&] { mark("at1"); })
      .OnComplete([&] { mark("complete"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(0.25);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "begin");
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(inserted, 0);  // inserted at 0.5 with a 0.25 delay: starts at 0.75
  // Now at 1.0: the inserted tween has run 0.25 of its 0.5 seconds, and the callback placed
  // exactly at 1.0 has fired.
  Step(0.75);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 10);
  EXPECT_FLOAT_EQ(inserted, 0.5f);
  EXPECT_EQ(events.back().first, "at1");
  Step(0.25);
  // The second move starts from where the first ended; the joined tween runs alongside it.
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 12.5f);
  EXPECT_FLOAT_EQ(joined, 0.5f);
  Step(0.75);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 20);
  EXPECT_EQ(events.back().first, "at1");  // the interval is still running
  Step(0.5);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].first, "end");
  EXPECT_EQ(events[3].first, "complete");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
  GameObject* go = GameObject::Create("Loop");
  int callbacks = 0;
  Sequence s = Sequence::Create()
                   .Append(Tweens::LocalMoveX(go->transform(), 10, 1).SetEase(Ease::Linear))
                   .AppendCallback([&] { ++callbacks; })
                   .SetLoops(2, LoopType::Restart);
  // One step crosses the loop boundary: the callback at 1.0 must not be skipped, and the remaining
  // 0.25 is carried into the second loop.
  Step(1.25);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.5f);
  EXPECT_EQ(callbacks, 1);
  Step(1);
  EXPECT_EQ(callbacks, 2);
  EXPECT_FALSE(s.IsActive());

  // The first sequence left x at 10. Without this reset the next move would run from 10 to 10 and
  // show nothing.
  go->transform().SetLocalPosition({});
  Sequence y = Sequence::Create()
                   .Append(Tweens::LocalMoveX(go->transform(), 10, 1).SetEase(Ease::Linear))
                   .SetLoops(2, LoopType::Yoyo);
  Step(1.25);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 7.5f);
  Step(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  Time::SetTimeScale(0);
  float scaled = 0;
  Tween::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
  ValueTo(10, 1).SetUpdate(true);
  int calls = 0;
  // With no third argument the call ignores the time scale; passing false, as below, ties it to
  // scaled time.
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  int scaledCalls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; }, false);
  Step(0.5);
  EXPECT_FLOAT_EQ(value, 5);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scaledCalls, 0);
  // The time scale is set through a static call, not on the fixture, so the test puts it back
  // itself.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, ShortcutsEndWhereTheyShould) {
  GameObject* go = GameObject::Create("Shortcuts");
  Transform& tr = go->transform();
  Tweens::PunchScale(tr, {0.5f, 0.5f, 0.5f}, 0.5f);
  Tweens::Jump(tr, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
  Tweens::LocalRotate(tr, {0, 0, 270}, 1).SetEase(Ease::Linear);
  Step(0.25);
  // Half way through the first of two jumps: at the top.
  EXPECT_NEAR(tr.position().y, 2, 1e-4f);
  Step(0.25);
  EXPECT_NEAR(tr.localScale().x, 1, 1e-4f);  // the punch comes back to the start
  Step(0.25);
  Step(0.25);
  EXPECT_NEAR(tr.position().x, 4, 1e-4f);
  EXPECT_NEAR(tr.position().y, 0, 1e-4f);
  // 270 degrees is reached the short way (-90).
  EXPECT_NEAR(Quaternion::Angle(tr.localRotation(), Quaternion::Euler(0, 0, -90)), 0, 0.05f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  // Declared before the first tween because its completion callback assigns to it by reference.
  Tween second;
  Tween first = ValueTo(1, 0.5f).OnComplete([&] {
    // This kills everything from inside a completion callback, including the tween that is
    // completing; the one created next must survive.
    Tween::KillEverything();
    second = ValueTo(5, 0.5f);
  });
  Step(0.5);
  EXPECT_TRUE(second.IsActive());
  // The second tween starts from the 1 left by the first, so halfway to 5 is 3.
  Step(0.25);
  EXPECT_FLOAT_EQ(value, 3);
  EXPECT_EQ(Tween::ActiveCount(), 1);
}

}  // namespace
