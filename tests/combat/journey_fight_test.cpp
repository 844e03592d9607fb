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

// A squad that knocks back (TidalWave), fires straight (FrostArrow, IcySpear), dashes (Cyclone) and shields
// (Sanctuary), against two waves, at frame rates that do not divide each other and at the game's speeds.
TEST(JourneyFight, SameHitsAtAnyFrameRateAndGameSpeed) {
  const std::vector<CharacterName> squad = {CharacterName::Monkey, CharacterName::Tiger, CharacterName::Cat,
                                            CharacterName::FennecFox};
  const std::vector<std::vector<std::string>> waves = {{"Slime", "Worm", "PillBug"}, {"Slime2", "Bee", "Worm2"}};
  JourneyFight reference;
  {
    engine::testing::Harness harness(5);
    reference = RunJourneyFight(harness, squad, waves, 60.0, 1.0f);
  }
  ASSERT_TRUE(reference.finished);
  ASSERT_EQ(reference.wavesStarted, 2);
  ASSERT_GT(reference.log.size(), 20u);
  for (const char* skill : {"TidalWave", "FrostArrow", "CycloneSpell", "Sanctuary"})
    EXPECT_GT(reference.heroImpacts[skill], 0) << skill << " was not cast";
  for (const double fps : {60.0, 23.0, 17.0}) {
    for (const float speed : {1.0f, 1.2f, 2.4f}) {
      if (fps == 60.0 && speed == 1.0f) continue;
      SCOPED_TRACE(testing::Message() << fps << " fps at speed " << speed);
      engine::testing::Harness harness(5);
      const JourneyFight fight = RunJourneyFight(harness, squad, waves, fps, speed);
      ASSERT_TRUE(fight.finished);
      EXPECT_EQ(fight.waveResults, reference.waveResults);
      EXPECT_EQ(fight.victory, reference.victory);
      ASSERT_EQ(fight.log.size(), reference.log.size());
      for (std::size_t i = 0; i < fight.log.size(); ++i) {
        if (fight.log[i] == reference.log[i]) continue;
        ADD_FAILURE() << "hit " << i << ": " << fight.log[i].time << " " << fight.log[i].defender << " "
                      << fight.log[i].amount << " -> " << fight.log[i].healthAfter << ", expected "
                      << reference.log[i].time << " " << reference.log[i].defender << " " << reference.log[i].amount
                      << " -> " << reference.log[i].healthAfter;
        break;
      }
    }
  }
}

}  // namespace
}  // namespace combat_test
