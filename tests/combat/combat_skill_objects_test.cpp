/*
 * Runs pooled skill objects (homing bullets, melee strikes, effect regions and hit visuals) in a
 * stepped engine and checks when they report and when they return to the pool. A test takes an
 * object with Take, starts it with a recorder as its callback, advances time by steps, seconds or
 * frames, and then reads the recorder. Engine time settings are shared by all tests, so the
 * fixture puts them back after each one. The hit visual tests reuse the same base but count
 * spawned children on the target instead of callbacks.
 */
#include <algorithm>
#include <cmath>

#include "combat/SkillSystem/SkillActive/SkillObjects/BulletSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffect.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnBulletTrigger.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnEffectRegionApplier.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/IOnMeleeTrigger.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/MeleeSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/RegionEffectApplier.h"
#include "combat_effects_fixture.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"

namespace combat_test {
namespace {

// Records each reported actor with the simulated time of the call. The single override serves both
// the bullet and the melee interface, so one recorder can be handed to either kind of object.
struct Trigger : IOnBulletTrigger, IOnMeleeTrigger {
  std::vector<ActorController*> hits;
  std::vector<double> times;
  void OnTriggerTarget(ActorController* actor) override {
    hits.push_back(actor);
    times.push_back(engine::Time::timeAsDouble());
  }
};

// Keeps entry and repeat reports in one list, told apart by timePassed: it is 0 on entry and the
// whole time units covered on a repeat.
struct RegionLog : IOnEffectRegionApplier {
  std::vector<std::pair<ActorController*, float>> enters;
  std::vector<ActorController*> exits;
  void OnEnterEffectRegion(ActorController* actor, float timePassed) override { enters.emplace_back(actor, timePassed); }
  void OnExitEffectRegion(ActorController* actor) override { exits.push_back(actor); }
};

class SkillObjects : public EffectsTest {
 protected:
  // Hands out a pooled instance already moved to its place, so the caller can start it from there.
  // The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
  engine::GameObject* Take(const char* key, engine::Vector3 at) {
    engine::GameObject* prototype = engine::Templates::Get(key);
    ObjectPoolExt::CreatePool(prototype, 1);
    engine::GameObject* go = nullptr;
    EXPECT_TRUE(ObjectPoolExt::Use(prototype, go));
    go->transform().SetPosition(at);
    return go;
  }
  // RegionTimingTable changes these global settings. Restoring them here also works when a fatal
  // assertion leaves that test early.
  void TearDown() override {
    engine::Time::SetFixedDeltaTime(0.02f);
    engine::Time::SetMaximumDeltaTime(1.0f / 3.0f);
  }
  Trigger trigger;
};

// Speed 10 from 5 units off: it stops about 0.447 short, after about 0.455 s, and calls once.
TEST_F(SkillObjects, HomingArrivalTimeAndOneCall) {
  ActorController* target = Actor(false, {5, 0, 0});
  engine::GameObject* go = Take(kBulletSkillKey, {0, 0, 0});
  const double fired = engine::Time::timeAsDouble();
  go->GetComponent<IBulletSkill>()->SetTarget(10.0f, target, &trigger);
  // One second is more than twice the flight time, so a second call after arrival would show up in
  // the count.
  Seconds(1.0);
  ASSERT_EQ(trigger.hits.size(), 1u);
  EXPECT_EQ(trigger.hits[0], target);
  EXPECT_NEAR(trigger.times[0] - fired, 0.455, 0.021);
  EXPECT_TRUE(ObjectPool::IsParked(*go));
}

TEST_F(SkillObjects, HomingFollowsAMovingTargetAndALostTargetGetsNoHit) {
  ActorController* walker = Actor(false, {5, 0, 0});
  engine::GameObject* go = Take(kBulletSkillKey, {0, 0, 0});
  go->GetComponent<IBulletSkill>()->SetTarget(10.0f, walker, &trigger);
  Steps(5);
  // The bullet is already under way along x when the target jumps to z = 4. Ending within 0.45 of
  // the new place, just over the 0.447 stopping distance, shows that it steers by the current
  // position and not by the one at launch.
  walker->transform().SetPosition({0, 0, 4});
  Steps(1);
  Seconds(1.0);
  ASSERT_EQ(trigger.hits.size(), 1u);
  EXPECT_LE((go->transform().position() - engine::Vector3{0, 0, 4}).magnitude(), 0.45f);

  struct Case {
    const char* name;
    std::function<void(ActorController*)> lose;
  };
  for (const Case& c : {Case{"dies", [](ActorController* a) { a->TakeDamage(10000, DamageTypes::NULL_, nullptr); }},
                        Case{"switched off", [](ActorController* a) { a->gameObject().SetActive(false); }},
                        Case{"destroyed", [](ActorController* a) { engine::Object::Destroy(&a->gameObject()); }}}) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all cases and still holds the walker's hit, which would fail the
    // empty check below.
    trigger.hits.clear();
    ActorController* target = Actor(false, {5, 0, 0});
    engine::GameObject* homing = Take(kBulletSkillKey, {0, 0, 0});
    homing->GetComponent<IBulletSkill>()->SetTarget(10.0f, target, &trigger);
    Steps(5);
    c.lose(target);
    Steps(2);  // a destruction lands at the end of the frame; the next step sees it
    EXPECT_TRUE(ObjectPool::IsParked(*homing)) << "back in the pool at once";
    Seconds(1.0);
    EXPECT_TRUE(trigger.hits.empty());
  }
  // Gone before it starts: straight back, no call.
  engine::GameObject* late = Take(kBulletSkillKey, {0, 0, 0});
  // No step runs between this call and the check, so SetTarget itself must return the bullet to
  // the pool.
  late->GetComponent<IBulletSkill>()->SetTarget(10.0f, nullptr, &trigger);
  EXPECT_TRUE(ObjectPool::IsParked(*late));
}

TEST_F(SkillObjects, MeleeReportsOneStepLaterAndReturns) {
  ActorController* target = Actor(false, {1, 0, 0});
  engine::GameObject* go = Take(kMeleeSkillKey, {0, 0, 0});
  go->GetComponent<IMeleeSkill>()->SetTarget(target, &trigger);
  // SetTarget must not call back from within itself; the report comes with the next step. The
  // three further steps below show that it is not repeated once the object is parked.
  EXPECT_TRUE(trigger.hits.empty());
  Steps(1);
  ASSERT_EQ(trigger.hits.size(), 1u);
  EXPECT_EQ(trigger.hits[0], target);
  EXPECT_TRUE(ObjectPool::IsParked(*go));
  Steps(3);
  EXPECT_EQ(trigger.hits.size(), 1u);
}

// Rate 1: frames of 0.3 s report after 4 frames with 1 and keep 0.2; one frame of 2.5 s reports 2 and keeps 0.5.
TEST_F(SkillObjects, RegionTimingTable) {
  struct Case {
    float frame;
    int frames;
    float wantPassed, wantKept;
  };
  for (const Case& c : {Case{0.3f, 4, 1.0f, 0.2f}, Case{2.5f, 1, 2.0f, 0.5f}, Case{0.02f, 50, 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.frame);
    // One fixed step per frame of that length.
    engine::Time::SetFixedDeltaTime(c.frame);
    // A frame longer than the maximum delta would be cut short, so the limit is raised for the 2.5
    // s case. The shorter frames keep the usual third of a second.
    engine::Time::SetMaximumDeltaTime(std::max(c.frame, 1.0f / 3.0f));
    ActorController* inside = Actor(false, {0, 0, 0});
    engine::GameObject* go = Take(kRegionEffectKey, {0, 0, 0});
    auto* region = go->GetComponent<RegionEffectApplier>();
    RegionLog log;
    region->AddEffectHandle(&log);
    region->StartRegion(2.0f, GameData::EnemyTag, 1.0f);
    // The second argument is a frame rate, hence the reciprocal: a 0.3 s frame is 1 / 0.3, about
    // 3.33 frames per second.
    harness.RunFrames(1, 1.0 / c.frame);
    ASSERT_EQ(log.enters.size(), 1u) << "reported on entry";
    EXPECT_FLOAT_EQ(log.enters[0].second, 0.0f);
    // All but the last counted frame must stay silent. For 0.3 s, three frames make 0.9, below the
    // rate of 1; the fourth makes 1.2, which reports 1 and keeps 0.2. For 2.5 s this runs no
    // frames at all.
    harness.RunFrames(c.frames - 1, 1.0 / c.frame);
    EXPECT_EQ(log.enters.size(), 1u);
    harness.RunFrames(1, 1.0 / c.frame);
    ASSERT_EQ(log.enters.size(), 2u);
    EXPECT_EQ(log.enters[1].first, inside);
    EXPECT_NEAR(log.enters[1].second, c.wantPassed, 1e-4);
    EXPECT_NEAR(region->ListActorsInRegion().at(inside->GetInstanceID()).timeCounter, c.wantKept, 1e-4);
    // The region was given the address of log, which lives only for this pass, so it is recycled
    // before log goes out of scope.
    ObjectPoolExt::Recycle(go);
    engine::Object::Destroy(&inside->gameObject());
    // Destruction lands at the end of a frame. Without this one the old actor would still stand at
    // the origin and be counted in the next case.
    harness.RunFrames(1, 1.0 / c.frame);
  }
}

TEST_F(SkillObjects, RegionMembershipTable) {
  ActorController* mob = Actor(false, {0, 0, 0}, PlainStats(), "Mob");
  ActorController* weak = Actor(false, {0.5f, 0, 0}, PlainStats(), "Weak");
  ActorController* hero = Actor(true, {-0.5f, 0, 0}, PlainStats(), "Hero");
  engine::GameObject* go = Take(kRegionEffectKey, {0, 0, 0});
  auto* region = go->GetComponent<RegionEffectApplier>();
  RegionLog log, second;
  region->AddEffectHandle(&log);
  // Adding the same handler again must have no effect; if it were stored twice, log would hold
  // four entries instead of two.
  region->AddEffectHandle(&log);
  region->AddEffectHandle(&second);
  region->StartRegion(3.0f, GameData::EnemyTag, 1.0f);
  Steps(1);
  // The two monsters are in, the hero (other tag) is not; each handler heard each entry once.
  EXPECT_EQ(region->ListActorsInRegion().size(), 2u);
  EXPECT_EQ(log.enters.size(), 2u);
  EXPECT_EQ(second.enters.size(), 2u);
  // Repeats by hand the trigger event for an actor that is already inside.
  region->OnTriggerEnter(*mob->gameObject().GetComponent<engine::Collider>());
  EXPECT_EQ(log.enters.size(), 2u) << "an actor inside is not added twice";

  // Zero health stops the repeat reports but does not end membership, which is why the exit of
  // this actor is still expected further down.
  weak->FinalStats().health = 0;
  region->RemoveEffectHandle(&second);
  Seconds(1.0);
  ASSERT_EQ(log.enters.size(), 3u) << "only the living one counts and reports";
  EXPECT_EQ(log.enters[2].first, mob);
  EXPECT_EQ(second.enters.size(), 2u);

  weak->transform().SetPosition({20, 0, 0});
  Steps(1);
  ASSERT_EQ(log.exits.size(), 1u) << "a dead actor is still reported leaving";
  EXPECT_EQ(log.exits[0], weak);
  Steps(1);
  EXPECT_EQ(log.exits.size(), 1u);

  // The exit arrives during SetActive itself, with no step in between, and the member list is
  // empty straight afterwards.
  go->SetActive(false);
  ASSERT_EQ(log.exits.size(), 2u) << "disabling reports everyone still inside";
  EXPECT_EQ(log.exits[1], mob);
  EXPECT_TRUE(region->ListActorsInRegion().empty());
  (void)hero;
}

TEST_F(SkillObjects, RegionRateOfZeroOrLessIsRefused) {
  engine::GameObject* go = Take(kRegionEffectKey, {0, 0, 0});
  auto* region = go->GetComponent<RegionEffectApplier>();
  // A rate of 0 leaves the region not ready and logs a warning.
  region->StartRegion(2.0f, GameData::EnemyTag, 0.0f);
  EXPECT_FALSE(region->ready());
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Warning, "refused"));
}

class HitEffectsTest : public SkillObjects {
 protected:
  int Spawned(engine::Transform& on) {
    int count = 0;
    // Comparing only the start of the name accepts instances whose name carries a suffix after the
    // key. Inactive children are skipped, so a visual that has been switched off does not count.
    for (engine::Transform* child : on.children())
      if (child->gameObject().activeSelf() && child->gameObject().name().rfind(kHitVfxKey, 0) == 0) ++count;
    return count;
  }
  static VfxEffectData Entry(float at, std::string key = kHitVfxKey) {
    VfxEffectData entry;
    entry.effectPrefab = std::move(key);
    entry.timeTrigger = at;
    // Longer than any test here runs (the longest takes 0.85 s), so no visual expires and the
    // counts can only grow.
    entry.duration = 5.0f;
    entry.offsetPosition = {0, 1, 0};
    return entry;
  }
};

// An entry at 0 comes two frames after the hit; one without a template is dropped; later ones at their time.
TEST_F(HitEffectsTest, EntriesSpawnAtTheirTimes) {
  ActorController* target = Actor(false, {2, 0, 0});
  engine::Transform& point = target->transform();
  HitEffectExt::ApplyHitVfx({Entry(0.0f), Entry(0.0f, ""), Entry(0.5f)}, &point);
  harness.RunFrames(1);
  EXPECT_EQ(Spawned(point), 0);
  harness.RunFrames(1);
  EXPECT_EQ(Spawned(point), 1);
  // childCount also includes children that Spawned ignores, so this shows that the entry with an
  // empty key left nothing behind.
  ASSERT_EQ(point.childCount(), 1);
  // The target's position (2, 0, 0) plus the entry's offset (0, 1, 0).
  EXPECT_EQ(point.GetChild(0)->position(), (engine::Vector3{2, 1, 0}));
  harness.RunFor(0.45);
  EXPECT_EQ(Spawned(point), 1);
  harness.RunFor(0.1);
  EXPECT_EQ(Spawned(point), 2);
}

// Overlapping hits run on their own lists: the first hit's pending entry still comes, and the second's is not
// hurried by the first hit's clock.
TEST_F(HitEffectsTest, OverlappingHitsKeepTheirOwnLists) {
  ActorController* target = Actor(false, {2, 0, 0});
  engine::Transform& point = target->transform();
  HitEffectExt::ApplyHitVfx({Entry(0.4f)}, &point);
  harness.RunFor(0.3);
  HitEffectExt::ApplyHitVfx({Entry(0.5f)}, &point);
  // Now 0.5 s after the first hit, whose entry was due at 0.4, and 0.2 s after the second. On the
  // first hit's clock the second entry would come at 0.5; on its own it is due at 0.8, so it is
  // absent at 0.75 and there at 0.85.
  harness.RunFor(0.2);
  EXPECT_EQ(Spawned(point), 1) << "the first hit's entry";
  harness.RunFor(0.25);
  EXPECT_EQ(Spawned(point), 1) << "the second waits for its own 0.5 s";
  harness.RunFor(0.1);
  EXPECT_EQ(Spawned(point), 2);
  // Both visuals are still showing, so a hit stops running once its last entry has spawned, not
  // when the visuals end.
  EXPECT_EQ(point.gameObject().GetComponent<HitEffect>()->runningHits(), 0);
}

TEST_F(HitEffectsTest, NothingForAnEmptyListOrAnInactiveTarget) {
  ActorController* target = Actor(false, {2, 0, 0});
  HitEffectExt::ApplyHitVfx({}, &target->transform());
  // The missing component shows that HitEffect is added to a target only when there is something
  // to play on it.
  EXPECT_EQ(target->gameObject().GetComponent<HitEffect>(), nullptr);
  target->gameObject().SetActive(false);
  HitEffectExt::ApplyHitVfx({Entry(0.0f)}, &target->transform());
  EXPECT_EQ(target->gameObject().GetComponent<HitEffect>(), nullptr);
  // A null target has no state to inspect; the call only has to return normally.
  HitEffectExt::ApplyHitVfx({Entry(0.0f)}, nullptr);
}

}  // namespace
}  // namespace combat_test
