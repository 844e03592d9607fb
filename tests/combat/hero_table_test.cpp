// Every hero of the catalogue in the battle scene: it fights, casts its active skill and its rage skill, and the
// fight ends.
#include <gtest/gtest.h>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/SkillActive/FrostArrow/FrostArrow.h"
#include "engine/json/Json.h"
#include "combat/StateMachine/AttackState.h"
#include "combat_fight_support.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/SceneManager/SceneNames.h"
#include "scenes/BattleScene.h"

namespace combat_test {
namespace {

// What one fight showed about the hero under test. The defaults stand for failure, so a fight that
// stops early fails the checks without special handling.
struct HeroRun {
  bool finished = false;
  int activeImpacts = 0;
  int rageUsed = 0;
  int rageImpacts = 0;
  int attacks = 0;
  std::string activeName, rageName;
};

// Plays one whole battle with the hero in the first slot and gathers its counts. Events are
// counted while the fight runs; the impacts are read afterwards from the record kept for this
// caster and ability.
HeroRun Fight(CharacterName hero) {
  engine::testing::Harness harness(9);
  RegisterBattleScene();
  // The hero with three front-line companions, so the monsters' hits are shared as in a player's squad (a
  // ranged hero that is struck without pause fills its rage, and re-enters its attack, faster than its active
  // skill cools down).
  std::vector<CharacterName> squad = {hero};
  // Four candidates for three places, so the squad is full even when the hero is one of them:
  // Panda gets Hamster, Hedgehog and Pig, while Cat gets Hamster, Panda and Hedgehog.
  for (CharacterName mate : {CharacterName::Hamster, CharacterName::Panda, CharacterName::Hedgehog, CharacterName::Pig})
    if (mate != hero && squad.size() < 4) squad.push_back(mate);
  // Must be in place before the scene loads, as the squad is spawned from it.
  PlayerData::storageData = SquadState(squad);
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  // One frame lets the scene's objects come up before they are looked for.
  harness.RunFrames(1);
  HeroRun run;
  WaveFight* fight = engine::GameObject::Find("WaveFight")->GetComponent<WaveFight>();
  // Replaces the waves before the fight goes on: three groups of three, then a single Crocodile.
  fight->waves = {{CharacterName::Slime, CharacterName::Worm, CharacterName::PillBug},
                  {CharacterName::Slime2, CharacterName::Bee, CharacterName::Worm2},
                  {CharacterName::PillBug2, CharacterName::Bee2, CharacterName::Slime2},
                  {CharacterName::Crocodile}};
  const auto& spawned = PlayerControl::GetInstance()->characterSlotBehaviors;
  // Returns the untouched defaults if the squad did not spawn in full, so the test fails on its
  // expectations instead of reading a missing actor.
  if (spawned.size() != 4 || !spawned[0]) return run;
  ActorController* actor = spawned[0].get();
  // Sturdy heroes: the test is about the hero's own skills, which need a long enough fight.
  for (const auto& member : spawned) {
    member->GameStats().maxHp *= 6;
    // After the maximum, because it copies the raised value: 100 of 100 becomes 600 of 600.
    member->GameStats().health = member->GameStats().maxHp;
  }
  // Subscribed before time moves on, so that uses early in the fight are counted as well.
  actor->GetRage()->OnRageSkillUsed += [&] { ++run.rageUsed; };
  // If the state is of another type nothing is subscribed, the count stays 0 and the test reports
  // it.
  if (auto* attack = dynamic_cast<AttackState*>(actor->AttackState())) attack->OnAttackStateTrigger += [&] { ++run.attacks; };
  // False when 400 s pass without an end, which keeps a stalled fight from running forever.
  run.finished = harness.RunUntil([&] { return fight->IsFinished(); }, 400.0);
  const Ability* active = actor->GetSkillActive()->skillActiveAbility.get();
  const Ability* rage = actor->GetRage()->rageAbility.get();
  if (active) {
    run.activeName = active->name;
    // An ability that was never cast may have no record; the impacts then stay at 0.
    if (const AbilityRuntime* cast = AbilityRuntimes::Find(*actor, *active)) run.activeImpacts = cast->impacts();
  }
  if (rage) {
    run.rageName = rage->name;
    if (const AbilityRuntime* cast = AbilityRuntimes::Find(*actor, *rage)) run.rageImpacts = cast->impacts();
  }
  return run;
}

class HeroTable : public ::testing::TestWithParam<CharacterName> {};

TEST_P(HeroTable, FightsAndCastsItsActiveAndRageSkills) {
  const HeroRun run = Fight(GetParam());
  EXPECT_TRUE(run.finished) << "the fight ends: the hero wins or falls";
  EXPECT_GT(run.attacks, 0) << "the hero attacked";
  EXPECT_GT(run.activeImpacts, 0) << "active skill " << run.activeName;
  EXPECT_GT(run.rageUsed, 0) << "rage skill fired";
  // Separate from the count of uses: a rage skill can fire and still reach nobody.
  EXPECT_GT(run.rageImpacts, 0) << "rage skill " << run.rageName;
}

// The name of the enum value becomes the end of the test name, so a failure names its hero and a
// single one can be run by filter. Test names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryHero, HeroTable,
                         ::testing::Values(CharacterName::FennecFox, CharacterName::Shiba, CharacterName::Rabbit,
                                           CharacterName::Sloth, CharacterName::Cat, CharacterName::Hamster,
                                           CharacterName::RedPanda, CharacterName::Penguin, CharacterName::Panda,
                                           CharacterName::Tiger, CharacterName::Pig, CharacterName::Monkey,
                                           CharacterName::Goat, CharacterName::Hedgehog, CharacterName::Cheetah),
                         [](const auto& info) { return std::string(engine::EnumName(info.param)); });

// FennecFox's slot and Monkey's rotation hold the one FrostArrow asset: each caster keeps its own record, and
// the asset is what the content says after the fight.
TEST(HeroTableShared, TwoHeroesCastingOneAssetKeepSeparateRecordsAndLeaveItUnchanged) {
  engine::testing::Harness harness(4);
  RegisterBattleScene();
  PlayerData::storageData = SquadState({CharacterName::FennecFox, CharacterName::Monkey, CharacterName::Hamster});
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  harness.RunFrames(1);
  WaveFight* fight = engine::GameObject::Find("WaveFight")->GetComponent<WaveFight>();
  fight->waves = {{CharacterName::Slime, CharacterName::Worm, CharacterName::PillBug},
                  {CharacterName::Slime2, CharacterName::Bee, CharacterName::Worm2}};
  const auto asset = AbilityAssets::Get("FrostArrow");
  ASSERT_NE(asset, nullptr);
  // The concrete type is needed here so that the fields of FrostArrow itself go into the text.
  const auto* frost = dynamic_cast<const FrostArrow*>(asset.get());
  ASSERT_NE(frost, nullptr);
  std::string before, after, error;
  // The asset's state as text, taken before the first cast and compared with the same text after
  // the fight.
  ASSERT_TRUE(engine::json::TrySerialize(*frost, before, error)) << error;
  const auto& squad = PlayerControl::GetInstance()->characterSlotBehaviors;
  // Has to stop the test on failure, since the slots are indexed below in the order of the squad
  // list.
  ASSERT_EQ(squad.size(), 3u);
  for (const auto& hero : squad) {
    hero->GameStats().maxHp *= 6;
    hero->GameStats().health = hero->GameStats().maxHp;
  }
  ActorController* fox = squad[0].get();
  ActorController* monkey = squad[1].get();
  // These two checks compare pointers, not contents: both heroes must hold the very same object,
  // or separate records would prove nothing.
  ASSERT_EQ(fox->GetSkillActive()->skillActiveAbility, asset);
  ASSERT_EQ(monkey->GetAbilityHolder()->abilities.front(), asset);
  ASSERT_TRUE(harness.RunUntil([&] { return fight->IsFinished(); }, 400.0));
  // The record is looked up by caster and asset together, so one asset can have a record for each
  // hero.
  const AbilityRuntime* foxCast = AbilityRuntimes::Find(*fox, *asset);
  const AbilityRuntime* monkeyCast = AbilityRuntimes::Find(*monkey, *asset);
  ASSERT_NE(foxCast, nullptr);
  ASSERT_NE(monkeyCast, nullptr);
  EXPECT_NE(foxCast, monkeyCast);
  EXPECT_EQ(foxCast->caster(), fox);
  EXPECT_EQ(monkeyCast->caster(), monkey);
  // Both must have landed hits, otherwise an unchanged asset would only show that it was not used.
  EXPECT_GT(foxCast->impacts(), 0);
  EXPECT_GT(monkeyCast->impacts(), 0);
  ASSERT_TRUE(engine::json::TrySerialize(*frost, after, error)) << error;
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace combat_test
