/*
 * Drives the skill bench scene without a window and checks how it runs abilities against dummies.
 * The fixture builds the scene and plays one frame before each test; the tests then call the
 * bench's methods and advance game time through the harness. The bench performs a skill over
 * several frames, so its records and busy flag are read after time has been run forward. The last
 * test covers two helper components on objects of their own.
 */
#include <gtest/gtest.h>

#include "combat/Actor/ActorController.h"
#include "combat/SkillBench/SkillBenchScene.h"
#include "combat/SkillBench/GizmoConeDrawer.h"
#include "combat/SkillBench/SkillDevContext.h"
#include "combat/SkillBench/bulletFly.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"

namespace {

using namespace OrvaneTeam;

// The harness is a member, so it is constructed before SetUp builds the scene that runs in it.
class SkillBench : public ::testing::Test {
 protected:
  void SetUp() override {
    bench = SkillBenchScene::Build();
    harness.RunFrames(1);
  }
  engine::testing::Harness harness{3};
  SkillDevContext* bench = nullptr;
};

TEST_F(SkillBench, RunsEveryAbilityAssetOnceOnDummies) {
  const auto keys = engine::ContentStore::ReadLabel(AbilityAssets::kAbilitiesLabel);
  ASSERT_EQ(bench->_abilities.size(), keys.size());
  ASSERT_NE(PlayerData::battleInfo, nullptr);
  EXPECT_EQ(PlayerData::battleInfo->Mode(), BattleMode::Dungeon);
  // The bench supplies an EasyBattle entry without encounters, so no monsters join the dummies.
  EXPECT_TRUE(GameData::DictEncountersDifficult.TryGet(BattleDifficult::EasyBattle)->Encounters.empty());

  bench->DoAllSkills();
  std::vector<double> starts;
  // A start is noted in the frame where the tests list grows, so each time is accurate to one
  // frame.
  std::size_t seen = 0;
  // Each test takes under 3.7 s of game time at 60 frames a second.
  const std::size_t frameLimit = (keys.size() + 1) * 4 * 60;
  for (std::size_t step = 0; step < frameLimit && !bench->allDone; ++step) {
    harness.RunFrames(1);
    if (bench->tests.size() != seen) {
      seen = bench->tests.size();
      starts.push_back(engine::Time::time());
    }
  }
  ASSERT_TRUE(bench->allDone);
  ASSERT_EQ(bench->tests.size(), keys.size());
  // Results and abilities are paired by index, which holds because the bench runs the abilities in
  // list order.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(bench->tests[i].cast) << bench->tests[i].ability;
    ActorController* caster = bench->GetActorController(bench->_abilities[i]->skillRole);
    ASSERT_NE(caster, nullptr);
    const AbilityRuntime* cast = AbilityRuntimes::Find(*caster, *bench->_abilities[i]);
    ASSERT_NE(cast, nullptr) << bench->tests[i].ability;
    EXPECT_GE(cast->casts(), 1);
  }
  // A test takes a frame and 3 s; the next starts 0.5 s after its end is noticed on a 0.1 s check.
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // At 60 frames a second the shortest gap is about 0.017 + 3 + 0.5 = 3.52 s and the longest
    // about 3.62 s, so both bounds leave a few frames of slack.
    EXPECT_GE(starts[i] - starts[i - 1], 3.45);
    EXPECT_LE(starts[i] - starts[i - 1], 3.7);
  }
}

TEST_F(SkillBench, IgnoresBadIndexAndRequestsDuringATest) {
  // The list's size is the first index past its end.
  bench->TestSkillIndex(static_cast<int>(bench->_abilities.size()));
  bench->TestSkillIndex(-1);
  EXPECT_FALSE(bench->_isDoingSkill);
  bench->TestSkill00();
  EXPECT_TRUE(bench->_isDoingSkill);
  // This request is dropped rather than queued: 4 s is enough for the running test to end, and
  // still only one test is recorded.
  bench->TestSkillIndex(1);
  harness.RunFor(4.0);
  EXPECT_FALSE(bench->_isDoingSkill);
  ASSERT_EQ(bench->tests.size(), 1u);
}

TEST_F(SkillBench, TargetCaptionAndSides) {
  EXPECT_EQ(bench->GetCurrentActorTarget()->gameObject().name(), "Dummy_A");
  bench->_currentTargetDropdown = "Nobody";
  EXPECT_EQ(bench->GetCurrentActorTarget(), nullptr);
  bench->TestSkill00();  // casts with no target transform, the ability picks its own
  harness.RunFor(4.0);
  EXPECT_TRUE(bench->tests.at(0).cast);
  bench->UpdateLeftSide();
  EXPECT_FLOAT_EQ(bench->transform().position().x, -1.0f);
  bench->UpdateRightSide();
  EXPECT_FLOAT_EQ(bench->transform().position().x, 7.0f);
  EXPECT_EQ(bench->GetActorController(ChampClass::Knight)->champClass, ChampClass::Knight);
  EXPECT_EQ(bench->_skillTypes.size(), 15u);
  EXPECT_EQ(bench->_skillTypes.front().second.animDelayTimeTrigger, 0.42f);
}

TEST_F(SkillBench, EditorAids) {
  auto* cone = engine::GameObject::Create("Cone")->AddComponent<GizmoConeDrawer>();
  auto lines = cone->OnDrawGizmos();
  EXPECT_EQ(lines.size(), 1u + 33u + 32u);
  EXPECT_NEAR(lines[1].to.x, -1.5f, 1e-4f) << "the first ray at -30 degrees";
  // Zero segments leave one line and no rays.
  cone->segmentCount = 0;
  EXPECT_EQ(cone->OnDrawGizmos().size(), 1u);

  auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<bulletFly>();
  harness.RunFor(1.0);
  EXPECT_GT(bullet->transform().position().x, 4.0f) << "speeds up along x";
  EXPECT_NEAR(bullet->transform().position().z, 0.0f, 1e-6f);
}

}  // namespace
