/*
 * Runs complete battles without a display and compares their outcome and hit log. RunFight sets
 * the player state, loads the battle scene, optionally replaces its waves, runs until the fight
 * reports its end, and copies the result out before its harness goes away. The tests then ask who
 * won, who was hit, and whether the same seed gives the same log, also at different frame rates.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Battle/PlayerControl.h"
#include "combat_fight_support.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/SceneManager/SceneNames.h"
#include "scenes/BattleScene.h"
#include "scenes/GameSetup.h"

namespace combat_test {
namespace {

// The defaults describe a fight that never ran, which is what a scene without a WaveFight returns;
// tests check finished first.
struct FightResult {
  bool finished = false;
  std::string winner;
  double endTime = 0;
  std::vector<WaveFight::Hit> log;
  int heroesBack = 0;
  int heroesAlive = 0;
};

// One headless fight of the sample squad in the battle scene, to its end.
FightResult RunFight(std::uint32_t seed, double fps, std::optional<std::vector<std::vector<CharacterName>>> waves = {}) {
  engine::testing::Harness harness(seed);
  RegisterBattleScene();
  // The squad is in place before the scene loads, so the scene's objects find it when they start.
  PlayerData::storageData = SquadState(SampleSquad());
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  // One frame brings the loaded scene to life; the WaveFight is looked up only after it.
  harness.RunFrames(1, fps);
  FightResult result;
  engine::GameObject* go = engine::GameObject::Find("WaveFight");
  WaveFight* fight = go ? go->GetComponent<WaveFight>() : nullptr;
  if (!fight) return result;
  if (waves) fight->waves = *waves;
  // A fight still going after 600 s gives finished = false instead of hanging the test.
  result.finished = harness.RunUntil([&] { return fight->IsFinished(); }, 600.0, fps);
  result.winner = fight->winner();
  result.endTime = fight->endTime();
  result.log = fight->hitLog();
  for (const auto& hero : PlayerControl::GetInstance()->characterSlotBehaviors) {
    ActorController* actor = hero.get();
    if (!actor || actor->IsActorDead()) continue;
    ++result.heroesAlive;
    // A hero counts as back only if it waits for the next wave and stands within 0.05 of its
    // original position. Dead heroes were left out above, so the two counts can be compared.
    if (actor->battleState == BattleState::WaitingNextWave &&
        engine::Vector3::Distance(actor->transform().position(), actor->OgPosition()) < 0.05f)
      ++result.heroesBack;
  }
  return result;
}

TEST(CombatFight, BattleSceneIsBuildIndexThree) {
  engine::testing::Harness harness;
  GameSetup::RegisterAll();
  EXPECT_EQ(engine::SceneManager::NameOfBuildIndex(3), ::SceneNames::Battle);
}

// Matches the start of the name only. Defenders are named like "PillBug2#0.0", with the wave index
// after the #, so "Bee2#1" means a Bee2 of the second wave. A bare "Bee" would match Bee2 as well.
bool Hit(const FightResult& fight, const std::string& defenderPrefix) {
  for (const auto& hit : fight.log)
    if (hit.defender.rfind(defenderPrefix, 0) == 0) return true;
  return false;
}

TEST(CombatFight, SampleSquadClearsTwoWavesAndWalksBack) {
  const FightResult fight = RunFight(7, 60.0,
                                     std::vector<std::vector<CharacterName>>{
                                         {CharacterName::Slime, CharacterName::Worm, CharacterName::Bee},
                                         {CharacterName::PillBug, CharacterName::Bee2, CharacterName::Worm2}});
  ASSERT_TRUE(fight.finished);
  EXPECT_EQ(fight.winner, "Player");
  EXPECT_TRUE(Hit(fight, "Bee2#1")) << "the second wave was fought";
  EXPECT_TRUE(Hit(fight, "Rabbit")) << "the monsters hit back";
  EXPECT_GT(fight.heroesAlive, 0);
  EXPECT_EQ(fight.heroesBack, fight.heroesAlive) << "every standing hero is back on its spot";
}

// A summoner's minions join its wave: the wave is won only once they are down too.
TEST(CombatFight, SummonedMinionsJoinTheWave) {
  // The only wave holds one PillBug2, so a defender with "#0.m" in its name can only have been
  // added during the fight.
  const FightResult fight = RunFight(7, 60.0, std::vector<std::vector<CharacterName>>{{CharacterName::PillBug2}});
  ASSERT_TRUE(fight.finished);
  EXPECT_EQ(fight.winner, "Player");
  EXPECT_TRUE(Hit(fight, "PillBug2#0.0"));
  EXPECT_TRUE(std::any_of(fight.log.begin(), fight.log.end(),
                          [](const WaveFight::Hit& hit) { return hit.defender.find("#0.m") != std::string::npos; }))
      << "a minion was fought";
}

// The scene's own waves end with the boss, which level-one heroes do not survive.
TEST(CombatFight, BossWaveEndsTheFight) {
  const FightResult fight = RunFight(7, 60.0);
  ASSERT_TRUE(fight.finished);
  EXPECT_TRUE(Hit(fight, "Crocodile#2"));
  EXPECT_EQ(fight.winner, "Enemy");
  EXPECT_EQ(fight.heroesAlive, 0);
  EXPECT_GT(fight.endTime, 0.0);
}

// The logs and the end time are compared for exact equality, with no tolerance, so one extra
// random draw that changes a hit shows up.
TEST(CombatFight, SameSeedSameFight) {
  const FightResult a = RunFight(11, 60.0);
  const FightResult b = RunFight(11, 60.0);
  ASSERT_TRUE(a.finished);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.winner, b.winner);
  EXPECT_EQ(a.endTime, b.endTime);
}

// Two waves, so the walk back between them is covered too.
TEST(CombatFight, SameHitsAtAnyFrameRate) {
  const std::vector<std::vector<CharacterName>> wave = {
      {CharacterName::Slime, CharacterName::Worm, CharacterName::Bee, CharacterName::PillBug},
      {CharacterName::PillBug, CharacterName::Bee2, CharacterName::Worm2}};
  const FightResult at60 = RunFight(5, 60.0, wave);
  const FightResult at30 = RunFight(5, 30.0, wave);
  const FightResult at17 = RunFight(5, 17.0, wave);
  ASSERT_TRUE(at60.finished);
  // Without this check two empty logs would compare equal and the test would pass on a fight with
  // no hits.
  ASSERT_FALSE(at60.log.empty());
  EXPECT_EQ(at30.log, at60.log);
  EXPECT_EQ(at17.log, at60.log);
  EXPECT_EQ(at17.winner, at60.winner);
  EXPECT_EQ(at17.endTime, at60.endTime);
}

}  // namespace
}  // namespace combat_test
