// Fights of a real run: the battle scene started for a journey, its battle day fought by the journey's
// CombatEvent.
#include <gtest/gtest.h>

#include "journey_fight_support.h"

namespace combat_test {
namespace {

TEST(JourneyFight, ASquadThatFieldsNoHeroLosesItsFirstBattleAtOnce) {
  engine::testing::Harness harness(3);
  const JourneyFight fight = RunJourneyFight(harness, {}, {{"Slime"}}, 60.0, 1.0f, 30.0);
  ASSERT_TRUE(fight.finished) << "the day never ends";
  EXPECT_TRUE(fight.defeat);
  EXPECT_FALSE(fight.victory);
  EXPECT_EQ(fight.wavesStarted, 0);
  EXPECT_TRUE(fight.log.empty());
}

}  // namespace
}  // namespace combat_test
