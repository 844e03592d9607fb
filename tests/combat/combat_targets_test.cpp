/*
 * Checks how fighters choose whom to act on, first through the detector's own queries and then
 * through the searches an actor runs for itself. A test adds its actors, calls Ready, and then
 * queries a candidate list that is reached through a static accessor, so the fixture can fill it
 * without going through its own detector. Creation order matters, because ties and returned lists
 * follow it. The detection tests read the outcome from the actor's MoveTarget and Target as well
 * as from the returned value.
 */
#include "combat/Battle/PlayerControl.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "combat_fixture.h"

namespace combat_test {
namespace {

class CombatTargets : public ::testing::Test {
 protected:
  ActorController* Add(bool hero, engine::Vector3 position, int health = 100, int maxHp = 100) {
    ActorController* actor = MakeActor(hero, position);
    pending.push_back({actor, health, maxHp});
    return actor;
  }
  // Starts the actors, sets their health and makes them the candidates, in creation order.
  void Ready() {
    harness.RunFrames(1);
    // The list is not cleared, so a second call in one test sets the health of the earlier actors
    // again and appends their transforms once more.
    for (auto& p : pending) {
      Stats s = PlainStats(p.maxHp);
      s.health = p.health;
      SetStats(*p.actor, s);
      TargetDetector::detectedTargets().emplace_back(&p.actor->transform());
    }
  }
  struct Pending {
    ActorController* actor;
    int health, maxHp;
  };
  engine::testing::Harness harness;
  std::vector<Pending> pending;
  TargetDetector detector;
};

TEST_F(CombatTargets, SelectionTable) {
  ActorController* user = Add(true, {0, 0, 0});
  ActorController* ally = Add(true, {3, 0, 0}, 90, 100);
  ActorController* firstAt2 = Add(false, {2, 0, 0}, 10, 100);  // ratio 0.1
  ActorController* secondAt2 = Add(false, {0, 0, 2}, 5, 20);   // ratio 0.25, same distance
  ActorController* far = Add(false, {5, 0, 0}, 100, 100);
  ActorController* corpse = Add(false, {1, 0, 0}, 0, 100);  // still active while its death clip plays
  Ready();
  const engine::Transform& u = user->transform();

  // Distances from the user are corpse 1, the two tied enemies 2 and far 5.
  EXPECT_EQ(detector.GetNearestTarget(u, false), &corpse->transform()) << "distance only, corpses included";
  EXPECT_EQ(detector.GetFarthestTarget(u, false), &far->transform());
  EXPECT_EQ(detector.GetLowestHpTarget(false, u), &firstAt2->transform()) << "0.1 beats 0.25; the corpse is no target";
  EXPECT_EQ(detector.GetHighestHpTarget(false, u), far);
  // The result keeps creation order, not distance: the corpse is nearest at 1 but was created
  // last, so it comes last.
  const auto inRange = detector.GetInRangeTargets(2.0f, u, false);
  EXPECT_EQ(inRange, (std::vector<engine::Transform*>{&firstAt2->transform(), &secondAt2->transform(), &corpse->transform()}))
      << "the edge counts";
  // Unlike the nearest search below, the full list keeps the user itself.
  EXPECT_EQ(detector.GetAllTargets(u, true), (std::vector<engine::Transform*>{&user->transform(), &ally->transform()}));
  EXPECT_EQ(detector.GetNearestTarget(u, true), &ally->transform()) << "never the user itself";
  EXPECT_EQ(detector.GetLowestHpTarget(true, u), &ally->transform()) << "the user competes: 0.9 < 1";

  // Ties: the earlier candidate wins.
  far->gameObject().SetActive(false);
  corpse->gameObject().SetActive(false);
  // Only the two enemies at distance 2 are left, so the first of them is both the nearest and the
  // farthest.
  EXPECT_EQ(detector.GetNearestTarget(u, false), &firstAt2->transform());
  EXPECT_EQ(detector.GetFarthestTarget(u, false), &firstAt2->transform());
  // Six transforms went in; without far and the corpse, four remain.
  EXPECT_EQ(TargetDetector::detectedTargets().size(), 4u) << "inactive entries are dropped";
}

TEST_F(CombatTargets, AloneOnTheSideAndEveryoneOnTheSpot) {
  ActorController* user = Add(true, {0, 0, 0});
  Add(false, {0, 0, 0});
  Add(false, {0, 0, 0});
  Ready();
  EXPECT_EQ(detector.GetNearestTarget(user->transform(), true), nullptr);
  EXPECT_EQ(detector.GetAllTargets(user->transform(), true).size(), 1u);
  // Both enemies stand at distance 0, and a farthest target has to be farther away than that.
  EXPECT_EQ(detector.GetFarthestTarget(user->transform(), false), nullptr);
}

TEST_F(CombatTargets, HighestHealthNeverPicksTheDeadNorDividesByZero) {
  ActorController* user = Add(true, {0, 0, 0});
  Add(false, {1, 0, 0}, 0, 100);
  // Alive with a maximum of 0, so a plain ratio would be 5 / 0; it must still be chosen over the
  // dead one.
  ActorController* noMax = Add(false, {2, 0, 0}, 5, 0);
  Ready();
  EXPECT_EQ(detector.GetHighestHpTarget(false, user->transform()), noMax);
  // Written to the live final stats, so the next query already sees this actor as dead.
  noMax->FinalStats().health = 0;
  EXPECT_EQ(detector.GetHighestHpTarget(false, user->transform()), nullptr);
  EXPECT_EQ(detector.GetLowestHpTarget(false, user->transform()), nullptr);
}

TEST_F(CombatTargets, RebuildTakesTheSquadThenTheRunningMobs) {
  auto* squad = engine::GameObject::Create("Squad")->AddComponent<PlayerControl>();
  ActorController* hero = Add(true, {0, 0, 0});
  ActorController* mob = Add(false, {2, 0, 0});
  Ready();
  squad->characterSlotBehaviors.emplace_back(hero);
  // The rebuild throws out what Ready had put in: the mob was a candidate and is gone until a host
  // lists it.
  detector.UpdateDetectedTargets();
  EXPECT_EQ(detector.GetNearestTarget(hero->transform(), false), nullptr) << "no combat running";
  auto* host = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
  host->mobs.emplace_back(mob);
  BattleHost::Set(host);
  detector.UpdateDetectedTargets();
  EXPECT_EQ(detector.GetNearestTarget(hero->transform(), false), &mob->transform());
  engine::Object::Destroy(&squad->gameObject());
  harness.RunFrames(1);
  EXPECT_TRUE(TargetDetector::detectedTargets().empty()) << "cleared with the scene's squad";
}

class CombatDetection : public CombatTargets {};

TEST_F(CombatDetection, BoardSearchNearestLivingWithinTen) {
  ActorController* hero = Add(true, {0, 0, 0});
  ActorController* a = Add(false, {4, 0, 0});
  Add(false, {0, 0, 4});
  Add(false, {9, 0, 0});
  Add(false, {0, 0, -1}, 0, 100);  // dead
  Ready();
  ActorDetection* detection = hero->ActorDetect();
  // The dead enemy at 1 is passed over, and the two living ones at 4 tie, so the one created first
  // wins.
  EXPECT_TRUE(detection->FindEnemyInBoard());
  EXPECT_EQ(hero->MoveTarget.get(), a);
}

TEST_F(CombatDetection, NothingBeyondTenAndOnlyTwentySeen) {
  ActorController* hero = Add(true, {0, 0, 0});
  Add(false, {11, 0, 0});
  Ready();
  EXPECT_FALSE(hero->ActorDetect()->FindEnemyInBoard());
  EXPECT_EQ(hero->MoveTarget.get(), nullptr);

  std::vector<ActorController*> early;
  // Distances grow from 8.5 by tiny steps, all under 10, which makes the first of the twenty the
  // nearest of them.
  for (int i = 0; i < 20; ++i) early.push_back(Add(false, {8.5f, 0, static_cast<float>(i) * 0.01f}));
  // At distance 1 these would win if they were looked at, so the expected result proves the limit
  // of twenty.
  for (int i = 0; i < 5; ++i) Add(false, {1, 0, static_cast<float>(i) * 0.01f});  // nearer, but 21st and later
  Ready();
  EXPECT_TRUE(hero->ActorDetect()->FindEnemyInBoard());
  EXPECT_EQ(hero->MoveTarget.get(), early.front());
}

TEST_F(CombatDetection, RangeTestSkipsCorpsesAndTauntAlwaysPasses) {
  ActorController* hero = Add(true, {0, 0, 0});
  Add(false, {1, 0, 0}, 0, 100);  // playing its death clip
  ActorController* living = Add(false, {1.5f, 0, 0});
  Ready();
  EXPECT_TRUE(hero->ActorDetect()->CheckEnemyInRangeAttack(2.0f));
  EXPECT_EQ(hero->Target.get(), living) << "a corpse never counts as the nearest enemy in range";
  // The living enemy at 1.5 is now out of reach, and a failed check also clears the Target set by
  // the one before.
  EXPECT_FALSE(hero->ActorDetect()->CheckEnemyInRangeAttack(0.4f));
  EXPECT_EQ(hero->Target.get(), nullptr);

  ActorController* taunter = Add(false, {9, 0, 0});
  Ready();
  hero->ModifyAtkTaunt(taunter, 3.0f);
  EXPECT_TRUE(hero->ActorDetect()->CheckEnemyInRangeAttack(0.1f));
  EXPECT_EQ(hero->Target.get(), taunter);
  // Refused in length as well as in target: had its 10 s counted, the actor would still be taunted
  // after the 3.1 s below.
  hero->ModifyAtkTaunt(living, 10.0f);
  EXPECT_EQ(hero->Target.get(), taunter) << "a second taunt changes nothing";
  harness.RunFor(3.1);
  EXPECT_FALSE(hero->IsTaunted());
}

TEST_F(CombatDetection, AlliesInRangeIncludeTheCaller) {
  ActorController* hero = Add(true, {0, 0, 0});
  Add(true, {2, 0, 0});
  Add(true, {0, 0, 3});
  Add(true, {0, 0, 8});
  Add(false, {1, 0, 0});
  Ready();
  // The caller at 0 and the allies at 2 and 3 make three; the ally at 8 is out of range and the
  // enemy belongs to the other count.
  EXPECT_EQ(hero->ActorDetect()->GetListActorInRange(5.0f, true).size(), 3u);
  EXPECT_EQ(hero->ActorDetect()->GetListActorInRange(5.0f, false).size(), 1u);
}

}  // namespace
}  // namespace combat_test
