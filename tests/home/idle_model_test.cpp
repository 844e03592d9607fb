// The idle reward preview: its generator, its steps and cap, its draws.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/ConfigRecords.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Idle/IdleExt.h"
#include "home/Idle/IdleSystem.h"
#include "home/Idle/SubtractiveRandom.h"

using namespace OrvaneTeam;
using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

namespace {

// The claim time also seeds the generator, so a different date changes the reference numbers
// below.
const DateTime kClaim(2026, 12, 27, 10, 0, 0, DateTimeKind::Utc);

// Computed once from the generator's published algorithm (seeding, then subtractive draws).
TEST(IdleGenerator, GivesTheReferenceSequence) {
  // The seed is the tick count divided by the largest 32-bit integer. A tick is 100 ns, so one
  // seed covers about 215 seconds of claim times.
  EXPECT_EQ(kClaim.Ticks() / 2147483647, 297715712);
  SubtractiveRandom raw = IdleSystem::GetSeededRandom(kClaim);
  for (int32_t expected : {229533099, 1003316689, 69804738, 1307331409, 1456317339})
    EXPECT_EQ(raw.InternalSample(), expected);
  SubtractiveRandom draws(297715712);
  // These draws come from the same seed as the raw samples above, scaled to the range: 229533099 /
  // 2147483647 × 1000 is 106.9, cut to 106, and the second sample gives 467.
  for (int32_t expected : {106, 467, 32, 608, 678, 290, 644, 625}) EXPECT_EQ(draws.Next(0, 1000), expected);
  SubtractiveRandom zero(0);
  EXPECT_EQ(zero.InternalSample(), 1559595546);
  SubtractiveRandom one(1);
  for (int32_t expected : {24, 11, 46, 77, 65}) EXPECT_EQ(one.Next(0, 100), expected);
  SubtractiveRandom same(5);
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(same.Next(7, 7), 7);
}

// At level 10 this pays 20 coins, 1 to 2 gems and 10 to 20 meat an hour. The leading 10 of
// goldReward is a base that is paid even at level 0; the other rewards have a base of 0.
GameIdleRewardConfig Config() {
  GameIdleRewardConfig config;
  config.goldReward = IdleRewardItemConfig{10, 1, 1.0, 2.0};
  config.gemReward = IdleRewardItemConfig{0, 1, 0.1, 0.2};
  config.meatReward = IdleRewardItemConfig{0, 1, 1.0, 2.0};
  config.hammerReward = IdleRewardItemConfig{0, 1, 0.5, 1.0};
  return config;
}

// Drops the amounts, so the kinds and their order can be compared even where the amounts are
// drawn.
std::vector<std::string> Ids(const std::vector<ServerItem>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.configId);
  return ids;
}

TEST(IdlePreview, StepsOfTenMinutesUpToTwelveHours) {
  const GameIdleRewardConfig config = Config();
  auto at = [&](TimeSpan since, int level = 10) { return IdleSystem::Calculate(&config, level, kClaim, kClaim + since); };

  // Nine minutes do not complete a ten-minute step, so the list is empty although the hourly rates
  // are filled in.
  const auto nine = at(TimeSpan(0, 9, 0));
  EXPECT_TRUE(nine.rewards.empty());
  EXPECT_EQ(nine.gold, 20) << "the rates are computed all the same";
  EXPECT_EQ(nine.minDiamond, 1);
  EXPECT_EQ(nine.maxDiamond, 2);

  const auto rounded = at(TimeSpan(0, 9, 1));
  ASSERT_FALSE(rounded.rewards.empty()) << "a started minute counts";
  EXPECT_EQ(rounded.rewards[0].configId, "coin");
  // 9:01 rounds up to ten minutes, one step. 20 / 6 is 3.33, cut to 3.
  EXPECT_EQ(rounded.rewards[0].amount, 3);  // 1/6 h of 20 an hour

  // Both lists match down to the drawn amounts, because the claim time gives the same seed and the
  // cap gives the same 72 steps.
  EXPECT_EQ(at(TimeSpan(30, 0, 0)).rewards, at(TimeSpan(12, 0, 0)).rewards);
  EXPECT_EQ(Ids(at(TimeSpan(12, 0, 0)).rewards), (std::vector<std::string>{"coin", "gem", "meat", "hammer"}));
  EXPECT_EQ(at(TimeSpan(12, 0, 0)).rewards[0].amount, 240);
  EXPECT_TRUE(at(-TimeSpan(1, 0, 0)).rewards.empty()) << "a clock set back";
}

TEST(IdlePreview, TheSameStepsDrawTheSameAmounts) {
  const GameIdleRewardConfig config = Config();
  const auto early = IdleSystem::Calculate(&config, 10, kClaim, kClaim + TimeSpan(3, 12, 0));
  // 3:12 and 3:18 are 192 and 198 minutes, both 19 full steps. Reopening the popup within a step
  // must not change the amounts shown.
  const auto late = IdleSystem::Calculate(&config, 10, kClaim, kClaim + TimeSpan(3, 18, 0));
  EXPECT_EQ(early.rewards, late.rewards);
  for (const auto& item : early.rewards) {
    if (item.configId == "meat") {
      EXPECT_GE(item.amount, 31);  // 19 steps: floor(19/6 × 10) to ceil(19/6 × 20)
      EXPECT_LE(item.amount, 64);
    }
  }
}

TEST(IdlePreview, LevelZeroPaysOnlyTheBaseCoins) {
  const GameIdleRewardConfig config = Config();
  const auto preview = IdleSystem::Calculate(&config, 0, kClaim, kClaim + TimeSpan(12, 0, 0));
  // Rewards without a base come to nothing at level 0 and are left out of the list. The coins are
  // 10 an hour for 12 hours.
  ASSERT_EQ(Ids(preview.rewards), std::vector<std::string>{"coin"});
  EXPECT_EQ(preview.rewards[0].amount, 120);
}

TEST(IdlePreview, AReversedRangeDrawsBetweenItsBounds) {
  GameIdleRewardConfig config;
  config.gemReward = IdleRewardItemConfig{0, 1, 2.0, 1.0};
  for (int minute = 0; minute < 30; ++minute) {
    // The claims lie seven minutes apart, more than the 215 seconds one seed covers, so each round
    // draws from a different seed.
    const DateTime claim = kClaim + TimeSpan(0, minute * 7, 0);
    const auto preview = IdleSystem::Calculate(&config, 1, claim, claim + TimeSpan(1, 0, 0));
    ASSERT_EQ(Ids(preview.rewards), std::vector<std::string>{"gem"});
    EXPECT_GE(preview.rewards[0].amount, 1);
    EXPECT_LE(preview.rewards[0].amount, 2);
  }
}

TEST(IdlePreview, NoConfigurationOrRecordIsHandled) {
  engine::testing::Harness h;
  const auto none = IdleSystem::Calculate(nullptr, 10, kClaim, kClaim + TimeSpan(5, 0, 0));
  EXPECT_TRUE(none.rewards.empty());
  EXPECT_EQ(none.gold, 0);
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  PlayerData::storageData->userStateOfflineReward = nullptr;
  EXPECT_EQ(IdleSystem::LastClaimTime(), DateTime::MinValue()) << "never claimed";
  ConfigData::ServerConfig = nullptr;
  // Starting from -1 shows that the call writes gold even when there is no configuration.
  int32_t low = -1, high = -1, gold = -1;
  EXPECT_TRUE(IdleExt::CaculationReward(low, high, gold).empty());
  EXPECT_EQ(gold, 0);
}

}  // namespace
