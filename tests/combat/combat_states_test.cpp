/*
 * Drives combat actors through their state machines under simulated time, covering attack timing,
 * rage and active skills, running away, death, the start delay and monster strength. Spawn creates
 * an actor from its template, Ready lets the start delay pass and then hands out statistics, and
 * StepUntil advances in small steps until a wanted state or count is reached. Some tests let
 * StartAttack lead into a state, while others enter it directly with ChangeState to isolate its
 * behaviour. Tests about the battle host set it before they spawn, so that the actor meets it
 * while starting.
 */
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/StateMachine/AttackState.h"
#include "combat/StateMachine/MeleAttackState.h"
#include "combat/StateMachine/RageSkillState/FlurryOfAttackRageSkillState.h"
#include "combat/StateMachine/RunAwayState.h"
#include "combat/StateMachine/State.h"
#include "combat/StateMachine/TimedSkillState.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "combat_fixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/navigation/NavAgent.h"
#include "engine/time/Time.h"
#include "templates/CombatTemplates.h"

namespace combat_test {
namespace {

// The interval is 1 / attackSpeed, or 1 s when the speed is zero or negative. The animation is
// sped up only if the clip is longer than the interval: a 1.0 s clip in 0.5 s plays at 2, while a
// 0.4 s clip in 0.5 s already fits and stays at 1. A short clip is not slowed down to fill the
// time, as the 0.8 s clip in a 2 s interval shows.
TEST(CombatAttackTiming, IntervalAndAnimationSpeedTable) {
  struct Case {
    float attackSpeed, clip, wantInterval, wantSpeed;
  };
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f, 1.0f}, Case{-2.0f, 1.0f, 1.0f, 1.0f}, Case{2.0f, 1.0f, 0.5f, 2.0f},
                        Case{2.0f, 0.4f, 0.5f, 1.0f}, Case{1.0f, 1.0f, 1.0f, 1.0f}, Case{0.5f, 0.8f, 2.0f, 1.0f}}) {
    const float interval = AttackState::AttackInterval(c.attackSpeed);
    EXPECT_FLOAT_EQ(interval, c.wantInterval) << c.attackSpeed;
    EXPECT_FLOAT_EQ(AttackState::AnimationSpeed(interval, c.clip), c.wantSpeed) << c.attackSpeed << " " << c.clip;
  }
}

// Actors from the battle templates, facing each other a unit apart, with chosen statistics.
class CombatStates : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCombatTemplates(); }

  // The enum's name doubles as the template key, so the templates must be registered first, which
  // SetUp does.
  ActorController* Spawn(CharacterName name, engine::Vector3 position) {
    engine::GameObject* go = engine::Instantiate(engine::Templates::Get(std::string(engine::EnumName(name))), position,
                                                 engine::Quaternion::identity());
    return go->GetComponent<ActorController>();
  }
  // Starts everyone (the start delay included) and hands out the statistics.
  void Ready(std::initializer_list<std::pair<ActorController*, Stats>> actors) {
    // The delay has to run out before the statistics are set, because an actor can fill in its own
    // while it starts, as the strength test below shows, and would then replace the chosen ones.
    harness.RunFor(1.1);
    for (auto& [actor, stats] : actors) SetStats(*actor, stats);
  }
  // Steps fixed step by fixed step until the predicate holds; false after `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    // The predicate is tested before each step, so a condition that already holds costs no time.
    // The test after the loop catches one that becomes true on the last step.
    for (double t = 0; t < seconds; t += 0.02) {
      if (done()) return true;
      harness.RunFor(0.02, 50.0);
    }
    return done();
  }
  static Stats Fighter(int attack = 10, float attackSpeed = 1.0f) {
    Stats s = PlainStats(1000);
    s.attack = attack;
    s.attackSpeed = attackSpeed;
    // A range of 1.5 covers the one-unit gap between the actors, so they can strike without
    // walking first.
    s.attackRange = 1.5f;
    return s;
  }

  engine::testing::Harness harness;
};

TEST_F(CombatStates, FirstSwingLandsOneIntervalAfterEntryAtTheFittedSpeed) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {1, 0, 0});
  Ready({{hero, Fighter(10, 2.0f)}, {mob, Fighter()}});
  std::vector<double> hits;
  // Records the game time of each blow, so both the delay after entry and the spacing between
  // blows can be measured.
  mob->GetHealth()->OnTakeDamage += [&](int) { hits.push_back(engine::Time::timeAsDouble()); };
  hero->StartAttack();
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() == hero->AttackState(); }, 1.0));
  const double entered = engine::Time::timeAsDouble();
  auto* attack = static_cast<AttackState*>(hero->AttackState());
  EXPECT_FLOAT_EQ(attack->timeBetweenAttack, 0.5f);
  EXPECT_FLOAT_EQ(attack->speed, 1.6f) << "a 0.8 s swing fitted into 0.5 s";
  EXPECT_FLOAT_EQ(hero->Animator->animator()->speed(), 1.6f);
  ASSERT_TRUE(StepUntil([&] { return hits.size() >= 3; }, 3.0));
  // Interval 0.5 s, then the swing's event at 0.4 s of clip played at 1.6.
  EXPECT_NEAR(hits[0] - entered, 0.5 + 0.25, 0.05);
  EXPECT_NEAR(hits[1] - hits[0], 0.5, 0.05);
  // StepUntil stops on the step in which the third blow lands, so exactly three blows of 10 have
  // been taken.
  EXPECT_EQ(mob->FinalStats().health, 1000 - 3 * 10);
}

TEST_F(CombatStates, MeleeEventOnADeadTargetDealsNothing) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {1, 0, 0});
  Ready({{hero, Fighter()}, {mob, Fighter()}});
  auto* melee = static_cast<MeleAttackState*>(hero->AttackState());
  // The target is assigned by hand and the event is called directly, so no state has to be entered
  // and only the event handler is under test.
  hero->Target = mob;
  mob->FinalStats().health = 0;
  // Set to false beforehand, so that a handler which carried on despite the dead target would show
  // by changing it.
  hero->Animator->SetBool(AttackState::waitingAttack, false);
  int triggers = 0;
  melee->OnAttackStateTrigger += [&] { ++triggers; };
  melee->OnAnimEvent(MeleAttackState::eventKey);
  EXPECT_EQ(triggers, 0);
  EXPECT_FALSE(hero->Animator->GetBool(AttackState::waitingAttack));
  // The target is alive again with exactly one blow's worth of health, so a wrongly accepted event
  // would be visible.
  mob->FinalStats().health = 10;
  melee->OnAnimEvent("RangeAttack");
  EXPECT_EQ(mob->FinalStats().health, 10) << "other events are not blows";
}

TEST_F(CombatStates, FullRageWinsOverAReadyActiveSkillThenTheSkillFollows) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {1, 0, 0});
  Stats s = Fighter();
  s.hasRage = true;
  Ready({{hero, s}, {mob, Fighter(1)}});
  // The cooldown is started by hand and then waited out before the fight begins, so the skill is
  // ready before the rage is filled.
  hero->GetSkillActive()->StartCoolDown();
  harness.RunFor(8.1);  // the active skill is ready
  hero->StartAttack();
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() == hero->AttackState(); }, 1.0));
  // Rage is filled only once the attack state is reached, so both skills are available at the same
  // decision and the single step that follows must pick one.
  hero->GetRage()->IncreaseRage(1.0f);
  harness.RunFor(0.02, 50.0);
  EXPECT_EQ(hero->GetStateMachine().CurrentState(), hero->RageSkillState());
  EXPECT_FLOAT_EQ(hero->CurrentRage(), 0.0f);
  // The skill that lost the choice is not dropped: it follows as soon as the rage state is over,
  // and it is cast once.
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() == hero->ActiveSkillState(); }, 2.0));
  EXPECT_EQ(CastCount(*hero, *hero->GetSkillActive()->skillActiveAbility), 1);
}

TEST_F(CombatStates, FlurrySpendsRageOnceAndBlowsOnEveryEvent) {
  ActorController* hero = Spawn(CharacterName::Rabbit, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {1, 0, 0});
  Stats s = Fighter(7);
  s.hasRage = true;
  Ready({{hero, s}, {mob, Fighter(1)}});
  hero->StartAttack();
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() == hero->AttackState(); }, 1.0));
  // Read before the rage is filled. A normal swing may still land before the rage state begins,
  // which is why the loss is later checked as at least 3 x 7 = 21 and not exactly 21.
  const int before = mob->FinalStats().health;
  int used = 0;
  // Subscribed before the rage is filled, since the use could otherwise happen before anyone
  // counts it.
  hero->GetRage()->OnRageSkillUsed += [&] { ++used; };
  hero->GetRage()->IncreaseRage(1.0f);
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() == hero->RageSkillState(); }, 0.5));
  // The cast proves that the Rabbit's rage state is of this kind; with another kind the blow count
  // below would mean nothing.
  auto* flurry = dynamic_cast<FlurryOfAttackRageSkillState*>(hero->RageSkillState());
  ASSERT_NE(flurry, nullptr);
  harness.RunFor(1.3, 50.0);  // the whole 1.2 s clip with its three blows
  EXPECT_EQ(used, 1) << "rage spent once per use";
  EXPECT_EQ(CastCount(*hero, *hero->GetRage()->rageAbility), 1);
  EXPECT_GE(before - mob->FinalStats().health, 3 * 7);
}

TEST_F(CombatStates, SkillStateWithoutItsClipStillEnds) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {1, 0, 0});
  Ready({{hero, Fighter()}, {mob, Fighter(1)}});
  // A controller without "celebrate2".
  auto controller = std::make_shared<engine::AnimatorController>(
      "NoCelebrate", std::vector<engine::AnimationClip>{engine::AnimationClip("idle", 1.0f, true)},
      std::vector<engine::AnimatorState>{{"Idle", "idle", 1.0f, {}}}, std::vector<engine::AnimatorParameter>{});
  // The controller must be swapped before the skill state is entered. The duration is read right
  // after ChangeState with no frame in between, so the fallback has to be in place by then.
  hero->Animator->animator()->SetRuntimeAnimatorController(controller);
  hero->StartAttack();
  hero->GetStateMachine().ChangeState(hero->ActiveSkillState());
  auto* skill = static_cast<TimedSkillState*>(hero->ActiveSkillState());
  EXPECT_FLOAT_EQ(skill->animDuration(), skill->durationWithoutClip);
  EXPECT_TRUE(harness.HasLog("animator missing clip with name celebrate2"));
  // The extra 0.2 s leaves room for the steps around the end of the fallback duration. A state
  // that waited for the missing clip would run out of this time.
  ASSERT_TRUE(StepUntil([&] { return hero->GetStateMachine().CurrentState() != hero->ActiveSkillState(); },
                        skill->durationWithoutClip + 0.2));
  EXPECT_EQ(hero->GetStateMachine().CurrentState(), hero->AttackState()) << "the enemy is in range";
}

TEST_F(CombatStates, TimedOutSkillWithoutEnemyKeepsAHeroAndIdlesAMonster) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  // Thirty units apart with a range of 1.5, so neither actor has an enemy to go on to when its
  // skill ends.
  ActorController* mob = Spawn(CharacterName::Slime, {30, 0, 0});
  Ready({{hero, Fighter()}, {mob, Fighter()}});
  // The battle state is set directly instead of through StartAttack, so neither actor is sent
  // looking for a target before its skill state is entered.
  hero->battleState = BattleState::Attack;
  mob->battleState = BattleState::Attack;
  hero->GetStateMachine().ChangeState(hero->ActiveSkillState());
  mob->GetStateMachine().ChangeState(mob->RageSkillState());
  harness.RunFor(1.5, 50.0);
  // The two sides differ here: with nobody to fight, the hero remains in the finished skill state
  // while the monster falls back to idle.
  EXPECT_EQ(hero->GetStateMachine().CurrentState(), hero->ActiveSkillState());
  EXPECT_EQ(mob->GetStateMachine().CurrentState(), mob->IdleState());
}

TEST_F(CombatStates, RunAwayRebuildsItsCornersOnEntryAndStopsSteeringOnExit) {
  ActorController* mob = Spawn(CharacterName::Bee2, {0, 0, 0});
  // Both corners lie 3 units from the mob. They must exist before the state is entered, because
  // entry is when the list is rebuilt.
  for (engine::Vector3 p : {engine::Vector3{3, 0, 0}, engine::Vector3{0, 0, 3}}) {
    auto* corner = engine::GameObject::Create("Corner");
    corner->SetLayer(CombatLayers::Corner());
    corner->transform().SetPosition(p);
    corner->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  }
  Ready({{mob, Fighter()}});
  auto* run = dynamic_cast<RunAwayState*>(mob->MoveState());
  ASSERT_NE(run, nullptr);
  mob->GetStateMachine().ChangeState(run);
  // Entering the state it is already in must run the entry again. A list that was only appended to
  // would then hold four corners instead of two.
  mob->GetStateMachine().ChangeState(run);
  EXPECT_EQ(run->corners().size(), 2u) << "not appended again on re-entry";
  // Three units at speed 1 take 3 s, so at 3.5 s the mob has arrived and has been resting for
  // about half a second.
  harness.RunFor(3.5);  // at moveSpeed 1, not scaled by the base speed
  EXPECT_LT(engine::Vector3::Distance(mob->transform().position(), {3, 0, 0}), 0.1f) << "reached the first corner";
  // This brings the time since arrival to about 2.8 s, past the 2 s rest, so the state is left in
  // the middle of the walk to the second corner.
  harness.RunFor(2.3);  // rests 2 s, then walks to the next corner
  mob->GetStateMachine().ChangeState(mob->IdleState());
  const engine::Vector3 left = mob->transform().position();
  // About 4.2 units separate the corners and some 0.8 are already walked. Five seconds would be
  // enough to finish the way if steering went on.
  harness.RunFor(5.0);
  EXPECT_EQ(mob->transform().position(), left) << "no steering after the state is left";
}

TEST_F(CombatStates, OnDeathAbilityIsCastBeforeTheActorGoes) {
  ActorController* mob = Spawn(CharacterName::Slime, {0, 0, 0});
  ActorController* hero = Spawn(CharacterName::Hamster, {1, 0, 0});
  Ready({{mob, Fighter()}, {hero, Fighter()}});
  auto ability = std::make_shared<Ability>();
  mob->GetAbilityHolder()->onDeadAbility = ability;
  int dead = 0;
  mob->OnDead += [&] { ++dead; };
  // The damage is far above the 1000 health, so a single hit kills.
  mob->TakeDamage(5000, DamageTypes::NULL_, hero);
  EXPECT_TRUE(mob->gameObject().activeSelf()) << "the death clip plays first";
  // One second is enough for the death clip to finish. The counts afterwards show that the ability
  // and the death event each happened once before the actor was switched off.
  harness.RunFor(1.0);
  EXPECT_EQ(dead, 1);
  EXPECT_EQ(CastCount(*mob, *ability), 1) << "cast while the caster was still active";
  EXPECT_FALSE(mob->gameObject().activeSelf());
}

TEST_F(CombatStates, SpawnedDuringAFightJoinsAfterItsStartDelay) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
  host->battling = true;
  // The host is set and already in battle before the actor is spawned, so the end of the start
  // delay finds a running fight to join.
  BattleHost::Set(host);
  ActorController* mob = Spawn(CharacterName::Slime, {0, 0, 0});
  harness.RunFor(1.1);
  EXPECT_EQ(host->joined, 1);
  EXPECT_EQ(mob->battleState, BattleState::Attack);
}

// A host that started the actor before its start delay ran out (a fight begun early, a fast game speed): the
// delay's end leaves it alone, no second start and no new origin.
TEST_F(CombatStates, StartDelayLeavesAnActorAHostStartedAlone) {
  auto* host = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
  host->battling = true;
  BattleHost::Set(host);
  ActorController* mob = Spawn(CharacterName::Slime, {0, 0, 0});
  // One frame lets the actor start up while most of its delay is still to come.
  harness.RunFrames(1);
  mob->StartAttack();
  const engine::Vector3 origin = mob->OgPosition();
  int starts = 0;
  // Subscribed after the first start, so the counter sees only a second one.
  mob->OnStartAttack += [&] { ++starts; };
  // The actor is moved away from its origin, so an origin taken again at the end of the delay
  // would read (3, 0, 0) and be noticed.
  mob->transform().SetPosition({3, 0, 0});
  harness.RunFor(1.1);
  EXPECT_EQ(host->joined, 0);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(mob->OgPosition(), origin);
  EXPECT_EQ(mob->battleState, BattleState::Attack);
}

TEST_F(CombatStates, MonsterStrengthRateNeverBelowOne) {
  engine::GameObject::Create("Stats")->AddComponent<CharacterStatsManager>();
  auto* host = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
  BattleHost::Set(host);
  // The manager needs a frame to start before its statistics can be read.
  harness.RunFrames(1);
  const int base = CharacterStatsManager::Instance()->DictCharacterStats().TryGet(CharacterName::Slime)->health;
  // The rate is changed between the spawns, and each actor gets a frame to take it in before the
  // next change. The rate of 0.5 counts as 1, giving the base health, while 2.0 doubles it.
  host->rate = 0.5f;
  ActorController* weak = Spawn(CharacterName::Slime, {0, 0, 0});
  harness.RunFrames(1);
  host->rate = 2.0f;
  ActorController* strong = Spawn(CharacterName::Slime, {5, 0, 0});
  harness.RunFrames(1);
  EXPECT_EQ(weak->FinalStats().health, base);
  EXPECT_EQ(strong->FinalStats().health, 2 * base);
  // The scaling reaches both copies of the statistics, the live one and the game copy.
  EXPECT_EQ(strong->GameStats().health, 2 * base);
}

}  // namespace
}  // namespace combat_test
