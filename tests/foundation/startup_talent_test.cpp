/*
 * Checks the talent numbers at two depths. The formula tests call the static functions of
 * TalentTreeManager with plain ranks and levels. The fixture tests use live components, where the
 * saved tree in PlayerData::storageData turns into buffs on CharacterStatsManager once MainContext
 * announces the player data. That static storageData is the shared state, so a test sets its tree
 * values before it invokes the event. Rank rewards and the parsing of a server rank record follow
 * at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Talent/TalentTreeData.h"
#include "foundation/Talent/TalentTreeManager.h"
#include "foundation/Talent/TalentTreeWrapper.h"
#include "items/CurrencyExt.h"
#include "foundation/Contexts/MainContext.h"

using namespace OrvaneTeam;
using Buff = TalentTreeManager::TalentBuffType;

namespace {

TEST(TalentFormulas, PerLevelValueAndTotalBuff) {
  struct Case {
    int rank, level;
    float hp, atk, def;
  };
  // HP at rank 3 level 2 is 2 x 20 = 40, plus 2 x (12 + 16) = 56 for the two ranks below, so 96.
  // Level 0 gives nothing even at rank 4, and ranks of zero or less give nothing at any level.
  const Case cases[] = {
      {3, 2, 96, 30, 12},  // two levels at rank 3 plus ranks 1 and 2 counted twice
      {1, 5, 60, 20, 5},   // rank 1: no completed ranks
      {1, 1, 12, 4, 1},   {0, 5, 0, 0, 0},    {-2, 5, 0, 0, 0},   {4, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rank " << c.rank << " level " << c.level);
    EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(c.rank, c.level, Buff::HP), c.hp);
    EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(c.rank, c.level, Buff::ATK), c.atk);
    EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(c.rank, c.level, Buff::DEF), c.def);
  }
  // The closed forms over a range.
  for (int r = 1; r <= 30; ++r) {
    // Levels start at 1 because the closed forms do not hold at 0: for rank 4 the HP form would
    // leave 48 + 48 = 96, while the table above expects 0.
    for (int l = 1; l <= 10; ++l) {
      EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(r, l, Buff::HP), l * (4 * r + 8) + 4 * r * (r - 1) + 16 * (r - 1));
      EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(r, l, Buff::ATK), l * (r + 3) + r * (r - 1) + 6 * (r - 1));
      EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBuff(r, l, Buff::DEF), l * r + r * (r - 1));
    }
  }
  // The value of one level at rank 2 is 4 x 2 + 8 = 16. Rank 0 is cut off to 0, although the ATK
  // form r + 3 would give 3 there.
  EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBaseBuff(2, Buff::HP), 16);
  EXPECT_FLOAT_EQ(TalentTreeManager::CalculateBaseBuff(0, Buff::ATK), 0);
}

TEST(TalentFormulas, PriceRoundsHalvesToEven) {
  const std::pair<int, int> prices[] = {{-1, 0}, {0, 0},      {1, 470},   {2, 660},   {3, 970},
                                        {4, 1390}, {5, 1920}, {10, 6350}, {15, 13680}};
  for (auto [rank, price] : prices) EXPECT_EQ(TalentTreeManager::CalculatePriceValue(rank), price) << "rank " << rank;
  // Only exact halves go to the even neighbour: 192.5 falls to 192 but 1367.5 rises to 1368. The
  // last two pairs show that values just beside a half still round to the nearest.
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {192.5f, 192},
                                                             {1367.5f, 1368}, {2.4999f, 2}, {2.5001f, 3}}) {
    EXPECT_FLOAT_EQ(RoundHalfToEven(in), out) << in;
  }
}

class TalentTest : public ::testing::Test {
 protected:
  TalentTest() {
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    stats = engine::GameObject::Create("CharacterStats")->AddComponent<CharacterStatsManager>();
    manager = engine::GameObject::Create("Talents")->AddComponent<TalentTreeManager>();
  }
  PlayerTalentTree& Tree() { return *PlayerData::storageData->talentTree; }

  // Declared first, so the engine is up before the constructor body creates objects in it and is
  // torn down after the other members.
  engine::testing::Harness harness;
  CharacterStatsManager* stats = nullptr;
  TalentTreeManager* manager = nullptr;
};

TEST_F(TalentTest, TheSavedTalentsBuffTheHeroesWhenThePlayerDataIsAnnounced) {
  Tree().rankTalent = 3;
  Tree().hpTalentLevel = 2;
  Tree().atkTalentLevel = 0;  // no buff of that type at any rank
  Tree().defTalentLevel = 5;
  MainContext::OnPlayerDataLoaded().Invoke();
  // HP is 2 x 20 + 56 = 96 and DEF is 5 x 3 + 6 = 21. The price depends on the rank alone.
  EXPECT_EQ(stats->TalentBuff(UpType::HP), 96);
  EXPECT_EQ(stats->TalentBuff(UpType::ATK), 0);
  EXPECT_EQ(stats->TalentBuff(UpType::DEF), 21);
  EXPECT_EQ(manager->GetTalentLevel(UpType::DEF), 5);
  EXPECT_EQ(manager->CalculatePriceValue(), 970);

  // The third HP level adds 4 x 3 + 8 = 20, so 96 becomes 116 without a second announcement.
  manager->LevelUpTalent(UpType::HP);  // one more level's value at rank 3
  EXPECT_EQ(stats->TalentBuff(UpType::HP), 116);
}

TEST_F(TalentTest, RankRewardsPayGoldOnceAndEnergyIntoThePlayerState) {
  TalentTreeData rank;
  rank.rewards = {{{}, RewardTalentType::Gold, 100},
                  {{}, RewardTalentType::Energy, 5},
                  {{}, RewardTalentType::Gem, 50},
                  {{}, RewardTalentType::MaxEnergy, 2},
                  {{}, RewardTalentType::None, 1}};
  const int energy = PlayerData::storageData->Energy;
  const int maxEnergy = PlayerData::storageData->MaxEnergy;
  const int coins = CurrencyExt::Amount(CurrencyId::coin);

  std::vector<TalentTreeData::RewardEntry> shown;
  // The popup pays the gold itself, so ApplyRewards must leave the coins alone while one is set;
  // otherwise the total would be 200 more instead of 100.
  TalentTreeData::SetRewardPopup([&](const std::vector<TalentTreeData::RewardEntry>& entries) {
    shown = entries;
    for (const auto& e : entries)
      if (e.rewardType == RewardType::Gold) CurrencyExt::Earn(CurrencyId::coin, e.amount);  // as the popup does
  });
  TalentTreeData::ApplyRewards(rank);
  // Gem and None are left out of the entries, and the remaining rewards keep their order.
  EXPECT_EQ(shown, (std::vector<TalentTreeData::RewardEntry>{
                       {RewardType::Gold, 100}, {RewardType::Energy, 5}, {RewardType::MaxEnergy, 2}}));
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), coins + 100);
  EXPECT_EQ(PlayerData::storageData->Energy, energy + 5);
  EXPECT_EQ(PlayerData::storageData->MaxEnergy, maxEnergy + 2);
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Warning, "Reward non in List: None"));

  // Without a popup the coins still arrive, once.
  TalentTreeData::SetRewardPopup(nullptr);
  TalentTreeData::ApplyRewards(rank);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), coins + 200);

  // Dropping the player data comes last because the checks above read it. Applying rewards without
  // it must end in a logged error and not a crash.
  PlayerData::storageData.reset();
  TalentTreeData::ApplyRewards(rank);
  EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "PlayerStorageDataEntity"));
}

TEST(TalentRecords, TheServerRankRecordReadsItsMembers) {
  TalentTreeWrapper rank;
  std::string error;
  ASSERT_TRUE(engine::json::TryParse(
      R"({"id":"r2","name":"Silver","nameRank":"II","rankPoint":20,"hpAddFor1Lv":16,"atkAddFor1Lv":5,"defAddFor1Lv":2,)"
      R"("costToUpLv":660,"typeBar":1,"percentUpRank":50,"numberPressToUpLv":10,"rewards":[{"currency":"coin","amount":100}]})",
      rank, error))
      << error;
  // The number 1 in typeBar is read as the enum value Finish.
  EXPECT_EQ(rank.typeBar, TypeProgressBar::Finish);
  EXPECT_EQ(rank.costToUpLv, 660);
  ASSERT_EQ(rank.rewards.size(), 1u);
  EXPECT_EQ(rank.rewards[0].currency, "coin");
}

}  // namespace
