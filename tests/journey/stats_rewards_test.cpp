// The run's stat changes (rounding half to even on single-precision products), the reward table with its
// story line, banking, and the party level.
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerDataExts.h"
#include "items/CurrencyExt.h"
#include "combat/Actor/BattleHost.h"
#include "combat/CardBattle/BaseSkillCard.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/LevelSystem/LevelSystem.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey_fixture.h"

using namespace OrvaneTeam;
using namespace journeytest;

namespace {

// At 25 * 0.1f the float product is exactly 2.5, so the tie goes to the even 2. The same product
// in double stays just above 2.5, because 0.1f is slightly more than a tenth, and would round to
// 3. The 35 row is the opposite tie: 3.5 goes up to 4.
TEST(StatRounding, ProductsInSinglePrecisionRoundHalfToEven) {
  struct Case {
    int value;
    float fraction;
    int expected;
  };
  const Case cases[] = {{25, 0.1f, 2}, {35, 0.1f, 4}, {25, -0.1f, -2}, {15, 0.1f, 2}, {45, 0.1f, 4},
                        {100, 0.15f, 15}, {1000, 0.2f, 200}, {7, 0.5f, 4}, {5, 0.5f, 2}, {0, 0.3f, 0}};
  for (const Case& c : cases) EXPECT_EQ(RaidManager::RoundedShare(c.value, c.fraction), c.expected) << c.value;
}

struct RunStats : JourneyFixture {
  // The run has to be started before the lookup, and it starts with an empty day list, so the
  // tests drive the stat changes themselves. A failed ASSERT here makes gtest skip the test body,
  // so no test reaches a null raid.
  void SetUp() override {
    JourneyFixture::SetUp();
    StartRun({});
    raid = engine::FindObjectOfType<RaidManager>();
    ASSERT_NE(raid, nullptr);
  }
  FakeHero& hero(int i) { return *squad->heroes[static_cast<size_t>(i)]; }
  // Story lines come out of a queue frame by frame, so two frames are run before reading. With no
  // lines at all the result is an empty string, which keeps back() off an empty vector.
  std::string LastLine() {
    h.RunFrames(2);
    auto lines = StoryLines();
    return lines.empty() ? "" : lines.back();
  }
  RaidManager* raid = nullptr;
};

TEST_F(RunStats, AttackDefenceAndHealthChangesFollowTheirRules) {
  hero(0).origin.attack = 25;
  // The share is worked out from origin and added to game, so both are set alike. For 35 that is
  // 3.5, rounded to 4, giving 39; for the first hero 2.5 rounds to 2, giving 27.
  hero(1).origin.attack = hero(1).game.attack = 35;
  hero(1).health = 0;  // fallen: stat changes yes, healing and damage no
  raid->ApplyAttackChange(0.1f);
  EXPECT_EQ(hero(0).game.attack, 27);
  EXPECT_EQ(hero(0).final.attack, 27);
  EXPECT_EQ(hero(1).game.attack, 39);
  EXPECT_EQ(hero(0).atkDefEvents, 1);

  // A negative fraction is damage: 0.2 of a maximum of 1000 is 200. The healing below is 0.1 of
  // the same maximum, so it has to come before the maximum is raised to 1100.
  raid->ModifyHealthTween(-0.2f);
  EXPECT_EQ(hero(0).damageTaken, 200);
  EXPECT_EQ(hero(1).damageTaken, 0);
  raid->ApplyHpChange(0.1f);
  EXPECT_EQ(hero(0).healed, 100);
  EXPECT_EQ(hero(1).healed, 0);
  // The standing hero shows a bar for the damage and another for the healing, so two is the lower
  // bound. The fallen hero was skipped by both and must show none.
  EXPECT_GE(hero(0).statBars, 2);
  EXPECT_EQ(hero(1).statBars, 0);

  raid->ApplyMaxHpChange(0.1f);
  EXPECT_EQ(hero(0).game.maxHp, 1100);
  EXPECT_EQ(hero(1).game.maxHp, 1100) << "a fallen hero's maximum still changes";
}

TEST_F(RunStats, TheHubCarriesChestWheelAndTowerResults) {
  auto* hub = CustomEventSystem::GetInstance();
  ASSERT_NE(hub, nullptr);
  hero(0).origin.defense = hero(0).game.defense = 100;
  // A high debuff on defence takes 15 percent, so 100 becomes 85. The hub only carries the call;
  // the change reaches the hero through the listener that the run registered on it.
  hub->FortuneChestApply(FortuneChestAdjustTypes::debuff, FortuneChestBuffLevels::high, FortuneChestAttribute::def, 0);
  EXPECT_EQ(hero(0).game.defense, 85);

  LevelSystem& level = LevelManager::GetInstance()->levelSystem;
  // Experience from the wheel is rounded half to even on each call: 2.5 adds 2, then 3.5 adds 4,
  // for a total of 6. Truncating would end at 5 and rounding halves up at 7.
  hub->FortuneWheelApply(FortuneWheelAdjustTypes::buff, 2.5f, FortuneWheelAttribute::xp, nullptr);
  EXPECT_EQ(level.experience, 2);
  hub->FortuneWheelApply(FortuneWheelAdjustTypes::buff, 3.5f, FortuneWheelAttribute::xp, nullptr);
  EXPECT_EQ(level.experience, 6);
  bool skill = false;
  // A skill prize carries no amount; its result is the callback, which has to run before the call
  // returns, since no frame passes before the check.
  hub->FortuneWheelApply(FortuneWheelAdjustTypes::buff, 0, FortuneWheelAttribute::commonSkill, [&] { skill = true; });
  EXPECT_TRUE(skill);

  hero(0).origin.attack = hero(0).game.attack = 100;
  // Passing false adds 15 percent attack, passing true adds 10 percent attack and 10 percent
  // maximum health. Both shares come from the origin value of 100, so the second call goes from
  // 115 to 125 and does not compound on 115.
  hub->ArcaneTowerApply(false);
  EXPECT_EQ(hero(0).game.attack, 115);
  hub->ArcaneTowerApply(true);
  EXPECT_EQ(hero(0).game.attack, 125);
  EXPECT_EQ(hero(0).game.maxHp, 1100);
}

TEST_F(RunStats, TheHubAsksTheSquadAndHearsItsAndTheCardsBroadcasts) {
  CustomEventSystem* hub = CustomEventSystem::GetInstance();
  ASSERT_NE(hub, nullptr);
  int asked = 0, squads = 0, cards = 0, libraries = 0;
  // The += returns an id, kept so that this handler can be taken off again at the end. The channel
  // is reached through a static function and the handler holds a reference to the local counter,
  // so it must not stay registered after the test.
  const int ask = BattleHost::onQuerryPlayerCharatersList() += [&] { ++asked; };
  // One is added to each list's size so that even an empty list leaves a trace: the empty
  // broadcast below counts as 1, where a plain size would look the same as no call.
  hub->onBroadcastPlayerCharactersList += [&](const std::vector<engine::Ref<ActorController>>& list) {
    squads += static_cast<int>(list.size()) + 1;
  };
  hub->onBroadcastCard += [&](BaseSkillCard*) { ++cards; };
  hub->onQuerryCardLibraryReply += [&](const std::vector<BaseSkillCard*>& list) { libraries += static_cast<int>(list.size()); };
  hub->QuerryPlayerCharatersList();
  EXPECT_EQ(asked, 1) << "the squad spawner's channel hears the hub's question";
  BattleHost::onBroadcastPlayerCharactersList().Invoke({});
  EXPECT_EQ(squads, 1);
  // A null card is enough here, since the handler only counts calls and does not touch the
  // pointer. The library reply likewise carries two nulls and only its length is added up.
  BaseSkillCard::onBroadcastCard().Invoke(nullptr);
  EXPECT_EQ(cards, 1);
  hub->QuerryCardLibraryReply({nullptr, nullptr});
  EXPECT_EQ(libraries, 2);
  BattleHost::onQuerryPlayerCharatersList() -= ask;
}

TEST_F(RunStats, TheStatApplierLeavesTheHubWithItsScene) {
  auto* hub = CustomEventSystem::GetInstance();
  EXPECT_EQ(hub->onArcaneTowerApply.Count(), 1u);
  engine::Object::Destroy(raid);
  // The listeners are checked after a frame has run, so that the destruction has taken effect. The
  // count of 1 beforehand proves that the later 0 comes from the component unregistering.
  h.RunFrames(1);
  EXPECT_EQ(hub->onArcaneTowerApply.Count(), 0u);
  EXPECT_EQ(hub->onEndEvent.Count(), 0u);
  hub->ArcaneTowerApply(false);  // no listener: nothing happens
  EXPECT_EQ(hero(0).game.attack, 25);
}

TEST_F(RunStats, RewardTableAppliesAndWritesOneLine) {
  struct Case {
    std::vector<RewardData> rewards;
    std::string line;
  };
  // For Atk, Def and MaxHP an amount up to and including 1 is a share and prints as a percentage,
  // while a larger one is flat: 0.1 gives 10%, 1 gives 100%, 3 stays 3. Hp prints its raw
  // fraction, and a list with nothing to name prints N/A.
  const Case cases[] = {
      {{{RewardType::Gold, 30}, {RewardType::Atk, 0.1f}}, "You have received: 30 Gold, 10% Atk."},
      {{{RewardType::MaxHP, 1}}, "You have received: 100% Max HP."},
      {{{RewardType::Gold, 12.9f}}, "You have received: 12.9 Gold."},
      {{{RewardType::Hp, 0.25f}}, "You have received: 0.25 Health."},
      {{{RewardType::Gem, 5}}, "You have received: N/A."},
      {{{RewardType::Atk, 0.15f}, {RewardType::Def, 0.07f}}, "You have received: 15% Atk, 7% Def."},
      {{{RewardType::Exp, 20}, {RewardType::Atk, 3}, {RewardType::MaxHP, 50}}, "You have received: 20 Exp, 3 Atk, 50 Max HP."},
  };
  RewardManager* rewards = RewardManager::GetInstance();
  // The rows are applied to one run and add up, so their order matters to the totals below: MaxHP
  // 1 doubles 1000 to 2000 before the Hp row heals a quarter of it.
  for (const Case& c : cases) {
    rewards->RewardForEvent(c.rewards, true, "");
    EXPECT_EQ(LastLine(), c.line);
  }
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  // 30 plus 12.9 banks 42: the line shows the fraction, but the coin counter drops it.
  EXPECT_EQ(collected->collectedCoin, 42);
  // From 25, the 10 percent share of 2.5 rounds to 2, the 15 percent share of 3.75 rounds to 4,
  // and the flat reward adds 3.
  EXPECT_EQ(hero(0).game.attack, 25 + 2 + 4 + 3);
  EXPECT_EQ(hero(0).game.maxHp, 2000 + 50);
  EXPECT_EQ(hero(0).healed, 500) << "a quarter of the doubled maximum";
  EXPECT_EQ(LevelManager::GetInstance()->levelSystem.experience, 20);

  const size_t before = StoryLines().size();
  rewards->RewardForEvent({}, true, "");
  rewards->RewardForEvent({{RewardType::Gold, 5}}, false, "");
  h.RunFrames(2);
  EXPECT_EQ(StoryLines().size(), before) << "an empty list and a silent reward write nothing";
  // A given prefix replaces the standard opening words instead of being put in front of them.
  rewards->RewardForEvent({{RewardType::Gold, 5}}, true, "Loot: ");
  EXPECT_EQ(LastLine(), "Loot: 5 Gold.");
}

TEST_F(RunStats, NormalEventRewardsApplyOnlyStatsExperienceAndCoins) {
  RewardManager* rewards = RewardManager::GetInstance();
  const size_t before = StoryLines().size();
  // Energy is compared with its value before the call, so the test does not depend on what the
  // fixture stored.
  const int energy = PlayerData::storageData->Energy;
  rewards->RewardNormalEvent({{RewardType::Gold, 7}, {RewardType::Hammer, 3}, {RewardType::Energy, 2}});
  h.RunFrames(2);
  EXPECT_EQ(CollectedResourceManager::GetInstance()->collectedCoin, 7);
  EXPECT_EQ(CollectedResourceManager::GetInstance()->collectedHammer, 0);
  EXPECT_EQ(PlayerData::storageData->Energy, energy);
  EXPECT_EQ(StoryLines().size(), before);
}

TEST_F(RunStats, EnergyRewardsAreSavedWithoutAnEnergyManager) {
  const int energy = PlayerData::storageData->Energy;
  RewardManager::GetInstance()->RewardForEvent({{RewardType::Energy, 5}}, true, "");
  // The amount in memory changes within the call, while the file is looked for only after a frame
  // has run.
  EXPECT_EQ(PlayerData::storageData->Energy, energy + 5);
  h.RunFrames(1);
  EXPECT_TRUE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
}

TEST_F(RunStats, InformWithoutApplyNamesTheKinds) {
  RewardManager* rewards = RewardManager::GetInstance();
  rewards->RewardInformNoApply({{RewardType::CritChance, 0.05f}}, "");
  EXPECT_EQ(LastLine(), "You have received: 5% Crit chance.");
  rewards->RewardInformNoApply({{RewardType::Gem, 2}}, "");
  EXPECT_EQ(LastLine(), "You have received: N/A.");
  // With an empty list the text stands alone, without N/A behind it.
  rewards->RewardInformNoApply({}, "Only this");
  EXPECT_EQ(LastLine(), "Only this");
  EXPECT_EQ(hero(0).game.attack, 25);
}

TEST_F(RunStats, BankingCreditsOnceCreatesMissingEntriesAndAnnouncesIt) {
  // With the list emptied, banking has to create each currency entry before it can credit it.
  PlayerData::storageData->currencies.clear();
  int changes = 0;
  CurrencyExt::onCurrencyChanged += [&] { ++changes; };
  CollectedResourceManager* collected = CollectedResourceManager::GetInstance();
  collected->collectedCoin = 40;
  collected->collectedHammer = 3;
  collected->collectedMeat = 2;
  collected->SaveColletectedResources();
  // Banking sets the run's counters back to zero, so a second call finds nothing to add. Otherwise
  // the coins would read 80 instead of 40.
  collected->SaveColletectedResources();
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), 40);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::hammer), 3);
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::meat), 2);
  EXPECT_GT(changes, 0);
  EXPECT_EQ(collected->collectedCoin, 0);
}

TEST_F(RunStats, AWonJourneyUnlocksItsHero) {
  for (auto [level, hero, count] : {std::tuple{5, CharacterName::Sloth, 1}, std::tuple{3, CharacterName::Hamster, 1},
                                    std::tuple{4, CharacterName::None, 0}}) {
    PlayerData::storageData->ownedCharacters.clear();
    PlayerData::storageData->JourneyLevel = level;
    RewardManager::GetInstance()->RewardCharacterByJourney();
    // The second call checks that a hero already owned is not added again; level 4 has no hero and
    // must leave the list empty both times.
    RewardManager::GetInstance()->RewardCharacterByJourney();
    ASSERT_EQ(PlayerData::storageData->ownedCharacters.size(), static_cast<size_t>(count)) << level;
    if (count) EXPECT_EQ(PlayerData::storageData->ownedCharacters[0].characterName, hero);
  }
}

TEST(PartyLevel, ExperienceTable) {
  engine::testing::Harness h;
  struct Case {
    std::vector<int> amounts;
    int level, experience, levelEvents, experienceEvents;
  };
  // A level costs 100: 250 gives two levels and leaves 50, with one level event per level but one
  // experience event per call. Exactly 100 already levels up. A loss may push experience below
  // zero but takes no level back: 150 then -80 ends at level 1 with -30.
  const Case cases[] = {{{250}, 2, 50, 2, 1}, {{0}, 0, 0, 0, 1}, {{-30}, 0, -30, 0, 1}, {{150, -80}, 1, -30, 1, 2},
                        {{99, 1}, 1, 0, 1, 2}};
  for (const Case& c : cases) {
    LevelSystem level;
    int levels = 0, experiences = 0;
    level.OnLevelChanged += [&] { ++levels; };
    level.OnExperienceChanged += [&] { ++experiences; };
    for (int amount : c.amounts) level.AddExperience(amount);
    EXPECT_EQ(level.level, c.level);
    EXPECT_EQ(level.experience, c.experience);
    EXPECT_EQ(levels, c.levelEvents);
    EXPECT_EQ(experiences, c.experienceEvents);
  }
  LevelSystem level;
  level.AddExperience(250);
  // 50 left over out of the 100 needed for the next level is 0.5.
  EXPECT_FLOAT_EQ(level.GetExperienceNormalize(), 0.5f);
}

TEST_F(RunStats, LevelsUpEveryHeroAndTheHud) {
  LevelManager::GetInstance()->levelSystem.AddExperience(210);
  EXPECT_EQ(hero(0).levelUps, 2);
  EXPECT_EQ(hero(1).levelUps, 2);
  // Levels are counted from 0 but shown from 1, so two level-ups out of 210 experience read as
  // Lv.3.
  EXPECT_EQ(hud().levelTxt->text(), "Lv.3");
}

}  // namespace
