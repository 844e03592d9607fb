/*
 * Runs casts through a simulated fight and checks when each impact comes, whom it finds and what
 * it leaves behind, using an ability that records its impacts instead of dealing damage. The first
 * group of tests casts directly, or takes the working state of one caster and ability from
 * AbilityRuntimes, then moves fight time on with the harness and reads the result. The second
 * group lets an AbilityHolder choose the casts, governed by the actor's battle state and the
 * host's battling flag. Actors are placed before Ready() is called, and delays are bracketed by a
 * look shortly before and shortly after the expected moment.
 */
#include <cmath>

#include "ability_fixture.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace combat_test {
namespace {

// An ability that records the fight time and targets of each impact.
class Probe : public Ability {
 public:
  struct Impact {
    double time;
    std::vector<ActorController*> targets;
  };
  // Mutable because the trigger below is const. One ability object can serve several casters, so
  // the list gathers the impacts of all of them in the order they happen.
  mutable std::vector<Impact> impacts;
  void OnAnimTimeTrigger(AbilityRuntime&, const std::vector<ActorController*>& targets) const override {
    // The target list is copied, so an entry keeps what the search found at that moment even if
    // actors leave later.
    impacts.push_back({engine::Time::timeAsDouble(), targets});
  }
};

using AbilityFramework = AbilityTest;

// The near enemy stands at 1 and the far one at 4, so nearest and farthest give different answers
// until the far one is switched off.
TEST_F(AbilityFramework, ImpactComesAfterTheDelayInFightTimeWithTheTargetsFoundThen) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* near = Add(true, {1, 0, 0});
  ActorController* far = Add(true, {4, 0, 0});
  Ready();
  auto instant = Make<Probe>();
  instant->skillTargetType = SkillTargetTypes::nearest_enemy;
  Cast(*instant, caster);
  ASSERT_EQ(instant->impacts.size(), 1u) << "a delay of 0 strikes in the frame of the cast";
  EXPECT_EQ(instant->impacts[0].targets, (std::vector<ActorController*>{near}));

  auto delayed = Make<Probe>(0.5f);
  delayed->skillTargetType = SkillTargetTypes::farest_enemy;
  const double start = engine::Time::timeAsDouble();
  Cast(*delayed, caster);
  // Stops 0.05 s short of the 0.5 s delay; the 0.1 s further down carries the time to 0.55 s, just
  // past it.
  harness.RunFor(0.45);
  EXPECT_TRUE(delayed->impacts.empty());
  far->gameObject().SetActive(false);  // gone before the impact: the second search decides
  harness.RunFor(0.1);
  ASSERT_EQ(delayed->impacts.size(), 1u);
  // The impact can only fall on a step, so it may be off by one fixed step; the 1e-6 absorbs
  // rounding.
  EXPECT_NEAR(delayed->impacts[0].time - start, 0.5, engine::Time::fixedDeltaTime() + 1e-6);
  EXPECT_EQ(delayed->impacts[0].targets, (std::vector<ActorController*>{near}));
}

// One scene answers every rule: the enemy with 10 health is also the farther one at distance 3,
// the other enemy is nearest at 1, and the ally's 40 health is the lowest on the caster's side.
TEST_F(AbilityFramework, TargetRules) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* ally = Add(false, {2, 0, 0}, PlainStats(100));
  ActorController* weakEnemy = Add(true, {3, 0, 0});
  ActorController* nearEnemy = Add(true, {1, 0, 0});
  Ready();
  ally->FinalStats().health = 40;
  weakEnemy->FinalStats().health = 10;
  struct Row {
    SkillTargetTypes type;
    std::vector<ActorController*> expected;
  };
  // The caster counts among its own allies. The last row still expects one impact, but with an
  // empty list: nobody was given as a target, and the searches of the earlier rows must not have
  // left one on the caster.
  const Row rows[] = {
      {SkillTargetTypes::self, {caster}},
      {SkillTargetTypes::lowest_hp_enemy, {weakEnemy}},
      {SkillTargetTypes::farest_enemy, {weakEnemy}},
      {SkillTargetTypes::all_allies, {caster, ally}},
      {SkillTargetTypes::lowest_hp_ally, {ally}},
      {SkillTargetTypes::nearest_enemy, {nearEnemy}},
      {SkillTargetTypes::current_target, {}},
  };
  for (const auto& row : rows) {
    // A new probe for each row, so index 0 is that row's impact.
    auto probe = Make<Probe>();
    probe->skillTargetType = row.type;
    Cast(*probe, caster);
    ASSERT_EQ(probe->impacts.size(), 1u);
    EXPECT_EQ(probe->impacts[0].targets, row.expected) << engine::EnumName(row.type);
  }
}

TEST_F(AbilityFramework, ACastWithoutATargetKeepsTheCastersTarget) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* enemy = Add(true, {1, 0, 0});
  ActorController* other = Add(true, {2, 0, 0});
  Ready();
  // Set by hand, so the cast without a target has something it could wrongly overwrite with null.
  // The impact must then use this same enemy.
  caster->Target = enemy;
  auto probe = Make<Probe>();
  probe->skillTargetType = SkillTargetTypes::current_target;
  Cast(*probe, caster);
  EXPECT_EQ(caster->Target.get(), enemy);
  EXPECT_EQ(probe->impacts.back().targets, (std::vector<ActorController*>{enemy}));
  Cast(*probe, caster, other);
  EXPECT_EQ(caster->Target.get(), other) << "a given target becomes the caster's";
}

// The first cast would strike at 0.5 s, but the second comes at 0.3 s and strikes at 0.8 s.
// Running on to 1.3 s covers both moments, so a count of 1 shows that the first was dropped rather
// than still pending.
TEST_F(AbilityFramework, InactiveCasterCastsNothingAndANewCastReplacesTheRunningOne) {
  ActorController* caster = Add(false, {0, 0, 0});
  Add(true, {1, 0, 0});
  Ready();
  auto probe = Make<Probe>(0.5f);
  Cast(*probe, caster);
  harness.RunFor(0.3);
  Cast(*probe, caster);
  harness.RunFor(1.0);
  EXPECT_EQ(probe->impacts.size(), 1u) << "the first cast routine was stopped";
  // From here the count must stay at 1: the further second is twice the delay, enough for an
  // impact if the cast had been accepted.
  caster->gameObject().SetActive(false);
  Cast(*probe, caster);
  harness.RunFor(1.0);
  EXPECT_EQ(probe->impacts.size(), 1u);
}

// Two routines are pending when the ability is stopped: the impact at 0.5 s and damage ticks of 5
// at 1, 2 and 3 s. Left running, they would record one impact and bring the enemy from 100 down to
// 85 within the 3.5 s.
TEST_F(AbilityFramework, StopAbilityStopsTheCastAndEveryTrackedRoutine) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* enemy = Add(true, {1, 0, 0});
  Ready();
  auto probe = Make<Probe>(0.5f);
  Cast(*probe, caster);
  // The result is dereferenced unchecked, so this lookup relies on the cast above having created
  // the runtime.
  AbilityRuntime& cast = *AbilityRuntimes::Find(*caster, *probe);
  cast.StartDealDamage(enemy, 5, DamageTypes::NULL_, 3.0f, 1.0f);
  probe->StopAbility(*caster);
  harness.RunFor(3.5);
  EXPECT_TRUE(probe->impacts.empty());
  EXPECT_EQ(Health(enemy), 100);
}

// The same ability object is cast by two actors 0.2 s apart. Their impacts are due at 0.5 s and
// 0.7 s, and both must arrive, unlike two casts by the same actor, where the later one replaces
// the earlier.
TEST_F(AbilityFramework, EachCasterHasItsOwnWorkingState) {
  ActorController* a = Add(false, {0, 0, 0});
  ActorController* b = Add(false, {0, 0, 3});
  ActorController* hero = Add(true, {1, 0, 0});
  Ready();
  auto asset = Make<Probe>(0.5f);
  Cast(*asset, a);
  harness.RunFor(0.2);
  Cast(*asset, b);  // does not stop a's cast
  harness.RunFor(1.0);
  EXPECT_EQ(asset->impacts.size(), 2u);
  AbilityRuntime* ra = AbilityRuntimes::Find(*a, *asset);
  AbilityRuntime* rb = AbilityRuntimes::Find(*b, *asset);
  ASSERT_TRUE(ra && rb);
  EXPECT_NE(ra, rb);
  // A slow is remembered by the runtime that applied it, so the other caster's runtime must not
  // claim it.
  ra->SlowTarget(hero, 0.5f);
  EXPECT_TRUE(ra->IsSlowing(hero));
  EXPECT_FALSE(rb->IsSlowing(hero));
}

// Two separate paths show effects at the target: impactVfx appears in the impact frame itself,
// while the entries of lstVfxImpacts run on their own timeline from there.
TEST_F(AbilityFramework, TimelineFiresEveryEntryAndImpactsFollowTheImpactFrame) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* enemy = Add(true, {1, 0, 0});
  Ready();
  auto probe = Make<Probe>();
  probe->skillTargetType = SkillTargetTypes::nearest_enemy;
  // Each entry lasts 5 s, longer than the whole test, so the counts below only grow and an expired
  // effect cannot hide a late one.
  probe->lstVfxTimelines = {{"CastVfx", 0.0f, 5.0f}, {"CastVfx", 1.5f, 5.0f}};
  VfxEffectData impact;
  impact.effectPrefab = "ImpactVfx";
  impact.duration = 5.0f;
  probe->lstVfxImpacts = {impact};
  probe->impactVfx = "ImpactVfx";
  probe->impactVfxDuration = 5.0f;
  Cast(*probe, caster);
  EXPECT_EQ(Effects(caster->transform(), "CastVfx"), 1) << "trigger time 0: the cast's frame";
  // Impact effects are looked for under the victim's impact point, or under its own transform when
  // it has none.
  engine::Transform& point = enemy->impactVfxPoint ? *enemy->impactVfxPoint : enemy->transform();
  EXPECT_EQ(Effects(point, "ImpactVfx"), 1) << "only the impact effect in the impact frame";
  harness.RunFrames(1);
  EXPECT_EQ(Effects(point, "ImpactVfx"), 2) << "an impact entry at 0 comes on the next frame";
  // With the single frame before it, this stays below the 1.5 s trigger of the second entry; the
  // next 0.2 s passes it.
  harness.RunFor(1.4);
  EXPECT_EQ(Effects(caster->transform(), "CastVfx"), 1);
  harness.RunFor(0.2);
  EXPECT_EQ(Effects(caster->transform(), "CastVfx"), 2) << "past the clip's end still fires";
}

// The first tick comes one full interval after the start, not at once. A duration of 3 with rate 1
// gives ticks at 1, 2 and 3 s, 21 damage in all. A duration of 2.5 also gives three, so a begun
// interval is completed and the last tick falls after the nominal end. A duration or rate of 0
// gives none.
TEST_F(AbilityFramework, DamageOverTimeTicks) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(20));
  ActorController* enemy = Add(true, {1, 0, 0}, PlainStats(1000));
  Ready();
  auto asset = Make<Probe>();
  asset->damageType = DamageTypes::PHYSICAL;
  // No cast is needed to get a runtime: For returns one for this caster and ability straight away.
  AbilityRuntime& cast = AbilityRuntimes::For(*caster, *asset);
  struct Row {
    float duration, rate;
    int ticks;
  };
  for (const Row& row : {Row{3.0f, 1.0f, 3}, Row{2.5f, 1.0f, 3}, Row{0.0f, 1.0f, 0}, Row{2.0f, 0.0f, 0}}) {
    const int before = Health(enemy);
    std::vector<double> at;
    const double start = engine::Time::timeAsDouble();
    auto* health = enemy->GetHealth();
    // The listener refers to variables of this loop pass, so it has to be removed before the pass
    // ends.
    const auto listener = health->OnTakeDamage.Add([&](int) { at.push_back(engine::Time::timeAsDouble() - start); });
    cast.StartDealDamage(enemy, 7, DamageTypes::PHYSICAL, row.duration, row.rate);
    // Longer than the last expected tick at 3 s, so no tick of one row can spill into the next.
    harness.RunFor(4.0);
    health->OnTakeDamage.Remove(listener);
    EXPECT_EQ(before - Health(enemy), 7 * row.ticks) << row.duration << " / " << row.rate;
    // Must stop the test on a mismatch, since the loop below indexes the recorded times by the
    // expected count.
    ASSERT_EQ(static_cast<int>(at.size()), row.ticks);
    for (int i = 0; i < row.ticks; ++i) EXPECT_NEAR(at[i], (i + 1) * row.rate, 0.03);
  }
  EXPECT_TRUE(Logged("Damage over time refused"));
}

// Attack 25 times 0.5 is 12.5, which is cut to 12, leaving the plain enemy at 88. Defense 10000
// would swallow that, but a hit still takes 1.
TEST_F(AbilityFramework, SkillDamageIsFlooredReducedAndNeverBelowOne) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(25));
  Stats tough = PlainStats(100);
  tough.defense = 10000;
  ActorController* enemy = Add(true, {1, 0, 0}, tough);
  ActorController* plain = Add(true, {2, 0, 0});
  Ready();
  auto asset = Make<Probe>();
  asset->skillDamageMultiplier = 0.5f;
  asset->damageType = DamageTypes::PHYSICAL;
  AbilityRuntime& cast = AbilityRuntimes::For(*caster, *asset);
  EXPECT_EQ(cast.CurrentSkillDamage(), 12);
  cast.DealDamage(plain);
  EXPECT_EQ(Health(plain), 88);
  cast.DealDamage(enemy);
  EXPECT_EQ(Health(enemy), 99) << "at least 1";
  // Neither a null victim nor a caster without a target has a result to compare; these calls pass
  // by returning normally.
  cast.DealDamage(nullptr);
  caster->Target = nullptr;
  cast.DealDamage();
}

// The caster is four times as fast as the enemy, so a slow worked out from the wrong actor would
// show at once.
TEST_F(AbilityFramework, SlowIsTakenFromTheTargetsOwnSpeedsAndGivenBack) {
  Stats fast = PlainStats();
  fast.moveSpeed = 4.0f;
  fast.attackSpeed = 2.0f;
  ActorController* caster = Add(false, {0, 0, 0}, fast);
  Stats slowStats = PlainStats();
  slowStats.moveSpeed = 1.0f;
  slowStats.attackSpeed = 1.0f;
  ActorController* enemy = Add(true, {1, 0, 0}, slowStats);
  Ready();
  auto asset = Make<Probe>();
  AbilityRuntime& cast = AbilityRuntimes::For(*caster, *asset);
  cast.SlowTarget(enemy, 0.5f);
  EXPECT_FLOAT_EQ(enemy->FinalStats().moveSpeed, 0.5f) << "half of the target's speed, not the caster's";
  EXPECT_FLOAT_EQ(enemy->FinalStats().attackSpeed, 0.5f);
  // A new slow replaces the old one instead of stacking: 1.0 is restored first, then 0.2 of it is
  // taken, giving 0.8. Stacked on the first slow it would be 0.4.
  cast.SlowTarget(enemy, 0.2f);
  EXPECT_FLOAT_EQ(enemy->FinalStats().moveSpeed, 0.8f) << "the first slow is given back before the second";
  cast.RemoveSlowTarget(enemy);
  EXPECT_FLOAT_EQ(enemy->FinalStats().moveSpeed, 1.0f);
  EXPECT_FLOAT_EQ(enemy->FinalStats().attackSpeed, 1.0f);
  // Removing a slow twice, or from an actor that never had one, must change nothing; otherwise
  // speeds would creep up above their starting values.
  cast.RemoveSlowTarget(enemy);
  cast.RemoveSlowTarget(caster);
  EXPECT_FLOAT_EQ(enemy->FinalStats().moveSpeed, 1.0f);
  EXPECT_FLOAT_EQ(caster->FinalStats().moveSpeed, 4.0f);
}

// A 90 degree cone reaches 45 degrees to either side of forward, so 44 is inside and 46 is outside
// on both sides.
TEST_F(AbilityFramework, ConeAnglesAndLayerMask) {
  ActorController* caster = Add(false, {0, 0, 0});
  caster->transform().SetRotation(engine::Quaternion::identity());  // forward +z
  struct Row {
    float degrees, height;
    bool inside;
  };
  // The last row shows that height is left out of the angle. At 30 degrees and height 2.5 the
  // target is about 3.2 away, within the 3.5 range, but its full angle from forward would be about
  // 57 degrees, outside the cone.
  const Row rows[] = {{0, 0, true}, {44, 0, true}, {46, 0, false}, {-44, 0, true}, {-46, 0, false},
                      {90, 0, false}, {180, 0, false}, {30, 2.5f, true}};
  std::vector<ActorController*> targets;
  for (const Row& row : rows) {
    const float r = row.degrees * engine::Mathf::Deg2Rad;
    // Angle 0 lies on +z, the caster's forward, so sine goes to x and cosine to z.
    targets.push_back(Add(true, {2.0f * std::sin(r), row.height, 2.0f * std::cos(r)}));
  }
  Ready();
  // The query reads the physics world, so the transforms set above are passed to it first.
  engine::Physics::SyncTransforms();
  auto asset = Make<Probe>();
  AbilityRuntime& cast = AbilityRuntimes::For(*caster, *asset);
  std::vector<ActorController*> found;
  cast.RaycastCone(caster, 3.5f, 90.0f, found, engine::Physics::AllLayers, GameData::PlayerTag);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const bool in = std::find(found.begin(), found.end(), targets[i]) != found.end();
    EXPECT_EQ(in, rows[i].inside) << rows[i].degrees << " degrees, height " << rows[i].height;
  }
  // The list still holds the heroes of the first query; finding it empty also shows that each
  // query starts the list afresh.
  cast.RaycastCone(caster, 3.5f, 90.0f, found, engine::LayerMask::GetMask({"Enemy"}), GameData::PlayerTag);
  EXPECT_TRUE(found.empty()) << "the layer mask leaves the heroes out";
  cast.RaycastCone(caster, 3.5f, 90.0f, found, engine::Physics::AllLayers, GameData::EnemyTag);
  EXPECT_EQ(found, (std::vector<ActorController*>{caster})) << "other tags are left out; the apex itself is at angle 0";
}

// Switching the caster off would end anything running on it, so the thaw has to be carried by the
// victim. The freeze lasts 1 s and is checked at 1.1 s.
TEST_F(AbilityFramework, FreezeThawsOnTheVictimEvenWhenTheCasterIsGone) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* enemy = Add(true, {1, 0, 0});
  Ready();
  auto asset = Make<Probe>();
  AbilityRuntimes::For(*caster, *asset).StartFrozenInTime(enemy, 1.0f);
  EXPECT_FALSE(enemy->enabled());
  caster->gameObject().SetActive(false);
  harness.RunFor(1.1);
  EXPECT_TRUE(enemy->enabled());
}

// ---- the rotation ----

class AbilityRotation : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    actor = Add(false, {0, 0, 0});
    Add(true, {1, 0, 0});
    attack = actor->gameObject().AddComponent<State>();
    actor->attackState = attack;
    holder = actor->gameObject().AddComponent<AbilityHolder>();
    // Keeps the holder's list empty, so a test's rotation consists of just the abilities it adds.
    holder->loadFromContent = false;
    Ready();
    actor->battleState = BattleState::Attack;
  }
  // The holder and the test share the probe: the holder casts it in list order, and the test reads
  // its impacts.
  std::shared_ptr<Probe> Rotating(float active, float cooldown) {
    auto probe = Make<Probe>();
    probe->activeTime = active;
    probe->cooldownTime = cooldown;
    holder->abilities.push_back(probe);
    return probe;
  }
  ActorController* actor = nullptr;
  State* attack = nullptr;
  AbilityHolder* holder = nullptr;
};

TEST_F(AbilityRotation, CastsInTurnWithActiveAndCooldownTimes) {
  auto first = Rotating(0.5f, 1.0f);
  auto second = Rotating(0.2f, 0.5f);
  const double start = engine::Time::timeAsDouble();
  bool attackOffSeen = false, attackOnSeen = false;
  // The condition is also the observer: it samples the attack state as time runs, until the first
  // ability has struck twice. The 10 s are a limit, not the expected length.
  harness.RunUntil([&] {
    attackOffSeen |= !attack->enabled();
    // The attack state counts as seen on only after the first cast, so its state before the
    // rotation starts does not satisfy the check.
    attackOnSeen |= attack->enabled() && !first->impacts.empty();
    return first->impacts.size() >= 2;
  }, 10.0);
  ASSERT_EQ(first->impacts.size(), 2u);
  ASSERT_GE(second->impacts.size(), 1u);
  const double step = engine::Time::fixedDeltaTime();
  // Ready (cast) -> active 0.5 s -> cooldown 1 s -> ready: the next index, each change a step later.
  const double firstCast = first->impacts[0].time - start;
  EXPECT_LT(firstCast, 0.05);
  EXPECT_NEAR(second->impacts[0].time - first->impacts[0].time, 0.5 + 1.0 + 3 * step, 2 * step);
  EXPECT_NEAR(first->impacts[1].time - second->impacts[0].time, 0.2 + 0.5 + 3 * step, 2 * step);
  EXPECT_TRUE(attackOffSeen && attackOnSeen) << "the attack state is marked off while active, on while cooling";
  // The index has wrapped round from the second ability to the first.
  EXPECT_EQ(holder->currentAbilityIndex, 0);
}

TEST_F(AbilityRotation, CooldownZeroNeverMarksTheAttackStateOn) {
  auto only = Rotating(0.3f, 0.0f);
  bool seenOn = false;
  // Gets past the first cast before sampling begins, because the attack state may still be on
  // until then.
  harness.RunFor(0.1);
  harness.RunUntil([&] {
    seenOn |= attack->enabled();
    return only->impacts.size() >= 3;
  }, 5.0);
  EXPECT_EQ(only->impacts.size(), 3u) << "one ability is cast again after each cooldown";
  EXPECT_FALSE(seenOn);
}

// Two conditions gate the rotation, the actor's battle state and the host's battling flag. Each is
// turned off in turn for 2 s, and the cast comes within 0.1 s once both hold.
TEST_F(AbilityRotation, TimersFreezeOutsideAFight) {
  auto only = Rotating(0.5f, 0.5f);
  actor->battleState = BattleState::WaitingNextWave;
  harness.RunFor(2.0);
  EXPECT_TRUE(only->impacts.empty());
  actor->battleState = BattleState::Attack;
  host->battling = false;
  harness.RunFor(2.0);
  EXPECT_TRUE(only->impacts.empty());
  host->battling = true;
  harness.RunFor(0.1);
  EXPECT_EQ(only->impacts.size(), 1u);
}

TEST_F(AbilityRotation, ActiveSkillLevels) {
  auto card = Make<Probe>();
  card->name = "Card";
  holder->AddActiveAbility(card);
  EXPECT_EQ(holder->abilities.size(), 1u);
  EXPECT_TRUE(Logged("New ability added: Card"));
  EXPECT_FALSE(holder->HasMaxLevelAbility());
  // A different object with the same name: abilities are matched by name, so it raises the level
  // instead of adding a second entry.
  auto again = Make<Probe>();
  again->name = "Card";
  holder->AddActiveAbility(again);
  holder->AddActiveAbility(again);
  EXPECT_EQ(holder->abilities.size(), 1u);
  EXPECT_EQ(holder->CurrentActiveSkillLv(), 2) << "at most the maximum";
  EXPECT_TRUE(holder->HasMaxLevelAbility());
  EXPECT_TRUE(Logged("character already has 'Card', it's time to upgrade the ability!"));
  holder->ResetActiveAbilityLv();
  EXPECT_EQ(holder->CurrentActiveSkillLv(), 1);
}

}  // namespace
}  // namespace combat_test
