/*
 * Tests the fixed simulation step, first its single rules and then a whole fight that must produce
 * the same hits at 60, 30 and 17 frames per second. In the fight each fighter looks for the
 * nearest opponent in every step and walks to it or starts an attack, and an event of the swing
 * animation later deals the damage. Hits are written with their step number to a log shared
 * through a pointer, which must be set, like the two layer numbers, before the first fighter acts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// ---- the step's own rules ----

struct Counter : Behaviour {
  int fixedUpdates = 0;
  int starts = 0;
  // Runs after the count has been raised, so the callback sees 1 during the first step.
  std::function<void(Counter&)> onFixed;
  void Start() override { ++starts; }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (onFixed) onFixed(*this);
  }
};

class FixedStepTest : public ::testing::Test {
 protected:
  engine::testing::Harness harness;
};

// At 17 fps a frame runs two or three steps: what a step spawns or destroys must count from the next step on,
// not from the next frame.
TEST_F(FixedStepTest, SpawnsStartAndDestroysSettleBetweenSteps) {
  auto* host = GameObject::Create("host")->AddComponent<Counter>();
  Counter* spawned = nullptr;
  Ref<Counter> victim = GameObject::Create("victim")->AddComponent<Counter>();
  int victimSteps = 0;
  // Counted outside the victim, because its own counter is destroyed with it.
  victim->onFixed = [&](Counter&) { ++victimSteps; };
  int stepOfSpawn = -1, stepOfKill = -1;
  // Frames of 1/17 s run 2, 3, 3, ... steps: step 3 is the first of the second frame.
  host->onFixed = [&](Counter& self) {
    if (self.fixedUpdates == 3) {
      spawned = GameObject::Create("spawned")->AddComponent<Counter>();
      // The count already includes the running step, so it reads 3 here.
      stepOfSpawn = Runtime::Instance().fixedStepCount;
      Object::Destroy(&victim->gameObject());
      stepOfKill = stepOfSpawn;
    }
  };
  harness.RunFor(0.6, 17.0);
  const int steps = Runtime::Instance().fixedStepCount;
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->starts, 1);
  // Every step after the spawn, whatever frame it fell in.
  EXPECT_EQ(spawned->fixedUpdates, steps - stepOfSpawn);
  EXPECT_FALSE(victim);
  EXPECT_EQ(stepOfKill, 3);
  EXPECT_EQ(victimSteps, 3);  // the victim (updated after the host) acted in step 3, and never again
}

TEST_F(FixedStepTest, TimeInsideTheStepIsTheFixedClock) {
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  std::vector<float> times, deltas;
  c->onFixed = [&](Counter&) {
    times.push_back(Time::time());
    deltas.push_back(Time::deltaTime());
  };
  float afterWait = -1;
  // The result goes through a reference parameter, which the coroutine keeps after the lambda is
  // gone. The variable it refers to must live until the routine has finished.
  c->StartRoutine([](float& out) -> Routine {
    co_await WaitForFixedUpdate{};
    out = Time::deltaTime();
  }(afterWait));
  harness.RunFor(0.1, 17.0);
  ASSERT_GE(times.size(), 4u);
  for (std::size_t i = 0; i < times.size(); ++i) {
    // Several steps share a frame, so the frame's own clock would repeat one value, while the
    // step's clock advances by 0.02 each time.
    EXPECT_NEAR(times[i], 0.02f * static_cast<float>(i + 1), 1e-5f);
    EXPECT_FLOAT_EQ(deltas[i], 0.02f);
  }
  EXPECT_FLOAT_EQ(afterWait, 0.02f);
}

TEST_F(FixedStepTest, MaximumFrameTimeCapsTheSteps) {
  struct Case {
    float maximum;
    double frame;
    int steps;
  };
  // The smaller of frame and maximum is divided into steps of 0.02 s, and the remainder runs no
  // step: 0.333 gives 16, 0.1 gives 5 and 0.05 gives 2. In the third case the frame is below the
  // maximum, so the frame decides.
  const Case cases[] = {{1.0f / 3.0f, 1.0, 16}, {0.1f, 1.0, 5}, {1.0f / 3.0f, 0.1, 5}, {0.05f, 0.05, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    engine::testing::Harness h;
    Time::SetMaximumDeltaTime(c.maximum);
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    h.runtime().Step(c.frame);
    EXPECT_EQ(counter->fixedUpdates, c.steps);
    EXPECT_NEAR(Time::time(), c.frame, 1e-6);  // the frame clock itself is not capped
  }
}

// ---- one skirmish at three frame rates ----

std::vector<std::string>* hitLog = nullptr;
// These are used as shift counts in the query masks, so they must be defined before a fighter
// acts.
int playerLayer = -1, enemyLayer = -1;

// The attack state loops its waiting clip until WaitingAttack turns false, then the swing state
// plays once and its event reports the hit. When the flag is true again, the swing leads back to
// waiting.
std::shared_ptr<const AnimatorController> FighterController() {
  std::vector<AnimationClip> clips{
      AnimationClip("idle", 1.0f, true),
      AnimationClip("wait", 0.5f, true),
      AnimationClip("swing", 0.6f, false, {{0.25f, "OnAnimEvent", "hit"}}),
  };
  std::vector<AnimatorState> states{
      {"Idle", "idle", 1.0f, {}},
      {"Attack", "wait", 1.0f, {{"Swing", {{"WaitingAttack", false}}, false, 1.0f, 0.1f}}},
      {"Swing", "swing", 1.0f, {{"Attack", {{"WaitingAttack", true}}, true, 1.0f, 0.1f}}},
  };
  return std::make_shared<AnimatorController>("Fighter", clips, states,
                                              std::vector<AnimatorParameter>{{"WaitingAttack", true}}, "Idle");
}

struct Fighter : Behaviour, IAnimationEventReceiver {
  std::string id;
  bool hero = false;
  int hp = 30, attack = 7;
  float interval = 0.7f, range = 1.5f;
  int spawnsOnDeath = 0;  // monsters that split into smaller ones
  // A Ref and not a plain pointer, because the target can be destroyed between the step that
  // picked it and the hit.
  Ref<Fighter> target;
  float timer = 0;
  bool attacking = false;
  // Only the slots filled by the latest query are read, since the others may still hold colliders
  // of an earlier step.
  std::array<Collider*, 20> buffer{};

  Animator* animator() const { return GetComponent<Animator>(); }
  NavAgent* agent() const { return GetComponent<NavAgent>(); }
  bool alive() const { return hp > 0; }

  void FixedUpdate() override;
  void OnAnimationEvent(const AnimationEvent& e) override;
  void OnTriggerEnter(Collider& other) override;
};

// Builds a fighter with all the components that its step relies on. The layer decides who can find
// it, because each side queries only the layer of the other. Heroes are faster on their feet and
// attack every 0.7 s, monsters every 0.9 s.
Fighter* SpawnFighter(const std::string& id, bool hero, Vector3 at, int hp, int spawns = 0) {
  auto* go = GameObject::Create(id);
  go->SetLayer(hero ? playerLayer : enemyLayer);
  go->transform().SetPosition(at);
  go->AddComponent<SphereCollider>()->SetRadius(0.4f);
  go->AddComponent<NavAgent>()->SetSpeed(hero ? 2.0f : 1.3f);
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(FighterController());
  auto* f = go->AddComponent<Fighter>();
  f->id = id;
  f->hero = hero;
  f->hp = hp;
  f->spawnsOnDeath = spawns;
  if (!hero) f->interval = 0.9f;
  return f;
}

void Fighter::FixedUpdate() {
  if (!alive()) return;
  std::uint32_t mask = 1u << (hero ? enemyLayer : playerLayer);
  int n = Physics::OverlapSphereNonAlloc(transform().position(), 10.0f, buffer, mask);
  Fighter* best = nullptr;
  float bestDistance = INFINITY;
  for (int i = 0; i < n; ++i) {
    auto* f = buffer[static_cast<std::size_t>(i)]->GetComponent<Fighter>();
    // A killed fighter can still be found until its destruction has settled, so the dead are
    // passed over.
    if (f == nullptr || !f->alive()) continue;
    float d = Vector3::Distance(transform().position(), f->transform().position());
    // The strict comparison keeps the first of two equally near opponents, so a tie is settled by
    // the order of the query's results.
    if (d < bestDistance) bestDistance = d, best = f;
  }
  target = best;
  if (best == nullptr) {
    agent()->ResetPath();
    if (attacking) animator()->CrossFade("Idle", 0.1f);
    attacking = false;
    return;
  }
  // Walking leaves the attack flag and the timer as they are, so a fighter that gets back into
  // range resumes its countdown without a new cross-fade.
  if (bestDistance > range) {
    agent()->SetIsStopped(false);
    agent()->SetDestination(best->transform().position());
    return;
  }
  agent()->SetIsStopped(true);
  if (!attacking) {
    attacking = true;
    timer = interval;
    animator()->SetBool("WaitingAttack", true);
    animator()->CrossFade("Attack", 0.1f);
  }
  timer -= Time::deltaTime();
  // Clearing the flag only lets the swing begin, and the damage follows with the animation event.
  // At 0.02 s a step, an interval of 0.7 s takes about 35 steps.
  if (timer < 0) {
    timer = interval;
    animator()->SetBool("WaitingAttack", false);
  }
}

void Fighter::OnAnimationEvent(const AnimationEvent& e) {
  if (e.stringParameter != "hit") return;
  // Set before the target is checked, so the fighter returns to waiting even if the swing hits
  // nobody.
  animator()->SetBool("WaitingAttack", true);
  Fighter* t = target.get();
  if (t == nullptr || !t->alive()) return;
  // At 7 points a hit, 30 health goes 23, 16, 9, 2, -5, so the fifth hit kills if nothing else did
  // damage.
  t->hp -= attack;
  hitLog->push_back(std::to_string(Runtime::Instance().fixedStepCount) + " " + id + ">" + t->id + " " +
                    std::to_string(t->hp));
  if (t->alive()) return;
  Vector3 at = t->transform().position();
  // Only the killing blow gets here, because a dead target is turned away above. The spawns get 10
  // health and no spawns of their own, so the splitting ends with them.
  for (int i = 0; i < t->spawnsOnDeath; ++i)
    SpawnFighter(t->id + "." + std::to_string(i), false, at + Vector3{0.5f, 0, i == 0 ? -0.6f : 0.6f}, 10);
  Object::Destroy(&t->gameObject());
}

void Fighter::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "trap" || !alive()) return;
  hp -= 5;
  hitLog->push_back(std::to_string(Runtime::Instance().fixedStepCount) + " trap>" + id + " " + std::to_string(hp));
}

std::vector<std::string> Skirmish(double fps) {
  engine::testing::Harness h;
  std::vector<std::string> log;
  hitLog = &log;
  playerLayer = LayerMask::Define("Player");
  enemyLayer = LayerMask::Define("Enemy");
  // At this scale a frame at 60 fps covers 0.02 s of game time, exactly one step. At 30 fps it
  // covers two steps and at 17 fps about three and a half, so frames and steps line up differently
  // in each run.
  Time::SetTimeScale(1.2f);
  SpawnFighter("h1", true, {0, 0, 0}, 60);
  SpawnFighter("h2", true, {0, 0, 1.5f}, 50);
  SpawnFighter("m1", false, {6, 0, 0}, 30, 2);
  SpawnFighter("m2", false, {7, 0, 1.5f}, 25);
  SpawnFighter("m3", false, {8.5f, 0, -1}, 20);
  auto* trap = GameObject::Create("trap");
  trap->transform().SetPosition({3.5f, 0, 0});
  auto* trigger = trap->AddComponent<SphereCollider>();
  trigger->SetRadius(0.8f);
  trigger->SetIsTrigger(true);
  h.RunUntil(
      [] {
        int monsters = 0, heroes = 0;
        for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 100, Physics::AllLayers))
          if (auto* f = c->GetComponent<Fighter>(); f != nullptr && f->alive()) ++(f->hero ? heroes : monsters);
        return monsters == 0 || heroes == 0;
      },
      60.0, fps);
  // The harness was declared before the log and is destroyed after it, so the pointer is cleared
  // to keep it from referring to a dead vector.
  hitLog = nullptr;
  return log;
}

TEST(FixedStepSkirmish, SameHitsAtAnyFrameRate) {
  auto at60 = Skirmish(60);
  auto at30 = Skirmish(30);
  auto at17 = Skirmish(17);
  // Guards against a fight in which nothing happens, since empty logs would be equal too.
  ASSERT_GT(at60.size(), 12u);
  EXPECT_EQ(at30, at60);
  EXPECT_EQ(at17, at60);
  // The fight had all its parts: the trap, a split monster's spawn fighting, and an end.
  auto has = [&](const std::string& part) {
    for (auto& line : at60)
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("trap>m"));
  EXPECT_TRUE(has("m1.0"));
}

}  // namespace
