// Star-up and star-down: the preview's multipliers and rounding, the counts and the button rules, the request
// body, the picker's candidates and pick limits, and the star-down tiles.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Heroes/Stars/CharMaterialFrame.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "home/Heroes/Stars/StarUpPanel.h"
#include "templates/GearTemplates.h"

using namespace OrvaneTeam;

namespace {

// Round numbers, so that each expected value can be worked out by hand. The two fractional stats
// show that not every row is rounded to an integer.
Stats Base() {
  Stats s;
  s.attack = 10;
  s.defense = 10;
  s.maxHp = 100;
  s.physicDamage = 10;
  s.spellDamage = 10;
  s.spellDefense = 10;
  s.cooldownReduction = 0.2f;
  s.attackSpeed = 1.0f;
  return s;
}

// All records share one hero name, so type, star and shard count are what tells them apart in the
// pick rules.
PlayerCharacter Record(const std::string& id, ShardType type, int star, int shards = 1) {
  PlayerCharacter record;
  record.id = id;
  record.type = type;
  record.star = star;
  record.shardCount = shards;
  record.characterName = CharacterName::RedPanda;
  return record;
}

// Each material is a pair of star and amount, in that order. The recipe's own starLevelCurrent is
// not set here; a test that lets the picker look up its recipe by the hero's star must set it.
StarUp Recipe(int copies, int random, int randomStar = 0) {
  StarUp recipe;
  recipe.starUpCopyMaterial = {0, copies};
  recipe.starUpRandomMaterial = {randomStar, random};
  return recipe;
}

TEST(StarUpPreview, MultipliersRoundingAndTheFractionalStatsAtStars0_13And14) {
  struct Case {
    int star;
    float attack, maxHp, physic, cdr, speed;
  };
  // Slot level 7: attack and defense +2, max HP +7, the small stats +1, the fractional ones +0.0014.
  for (const Case& c : {Case{0, 13, 118, 12, 1.05f * 0.2014f, 1.05f * 1.0014f},
                        Case{13, 29, 257, 19, 1.7f * 0.2014f, 1.7f * 1.0014f},
                        Case{14, 29, 257, 19, 1.7f * 0.2014f, 1.7f * 1.0014f}}) {
    // Attack starts at 10 + 2 = 12 and max HP at 100 + 7 = 107. At star 0 the expected values fit
    // a factor of 1.1: 13.2 goes to 13 and 117.7 to 118. The smaller stats take 1.05, so 11
    // becomes 11.55 and then 12. At star 13 the factors are 2.4 and 1.7, and star 14 gives the
    // same numbers as 13.
    const auto rows = HeroDetailTabStarUp::PreviewRows(Base(), 7, c.star);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].label, "Attack");
    EXPECT_EQ(rows[0].oldValue, 12) << c.star;
    EXPECT_EQ(rows[0].newValue, c.attack) << c.star;
    EXPECT_EQ(rows[5].label, "Max HP");
    EXPECT_EQ(rows[5].oldValue, 107);
    EXPECT_EQ(rows[5].newValue, c.maxHp) << c.star;
    EXPECT_EQ(rows[1].oldValue, 11);
    EXPECT_EQ(rows[1].newValue, c.physic) << c.star;
    EXPECT_EQ(rows[6].label, "Cooldown reduction");
    EXPECT_FLOAT_EQ(rows[6].oldValue, 0.2014f);
    EXPECT_FLOAT_EQ(rows[6].newValue, c.cdr) << "not rounded to an integer";
    EXPECT_FLOAT_EQ(rows[7].newValue, c.speed);
  }
  // At star 9 the second multiplier is 1.5: 3 x 1.5 = 4.5 goes to 4, 5 x 1.5 = 7.5 to 8.
  Stats halves = Base();
  // Odd values are chosen to land exactly on a half, where the result goes to the even neighbour.
  // Rounding halves up would give 5 for the first. Without a slot level no bonus is added, so 3
  // and 5 are multiplied as they are.
  halves.physicDamage = 3;
  halves.spellDamage = 5;
  const auto rows = HeroDetailTabStarUp::PreviewRows(halves, std::nullopt, 9);
  EXPECT_EQ(rows[1].newValue, 4);
  EXPECT_EQ(rows[2].newValue, 8);
}

TEST(StarUpRules, CountsAndTheButton) {
  // The first number's colour changes once the amount is reached: 1 of 2 is still short, 2 of 2 is
  // enough.
  EXPECT_EQ(HeroDetailTabStarUp::CountLabel(1, 2), "<color=#BC4343>1</color>/2");
  EXPECT_EQ(HeroDetailTabStarUp::CountLabel(2, 2), "<color=#9FD147>2</color>/2");
  const StarUp both = Recipe(2, 1);
  // Shards count the hero itself: a shard count equal to the copy amount is one short.
  EXPECT_FALSE(HeroDetailTabStarUp::CanStarUp(&both, 2, 1, 3));
  // Three shards less the hero itself leave the two copies that the recipe asks for.
  EXPECT_TRUE(HeroDetailTabStarUp::CanStarUp(&both, 3, 1, 3));
  EXPECT_FALSE(HeroDetailTabStarUp::CanStarUp(&both, 3, 0, 3)) << "random materials short";
  EXPECT_TRUE(HeroDetailTabStarUp::CanStarUp(&both, 3, 1, 13));
  EXPECT_FALSE(HeroDetailTabStarUp::CanStarUp(&both, 3, 1, 14)) << "the top star";
  EXPECT_FALSE(HeroDetailTabStarUp::CanStarUp(nullptr, 99, 9, 3)) << "no recipe";
  // A recipe that asks for nothing is met by zero shards. The shard kept for the hero counts only
  // when copies are required.
  const StarUp none = Recipe(0, 0);
  EXPECT_TRUE(HeroDetailTabStarUp::CanStarUp(&none, 0, 0, 3));
}

TEST(StarUpRules, TheBodyNamesTheCopiesFirstThenEveryPickOnce) {
  const PlayerCharacter hero = Record("h1", ShardType::Character, 3, 5);
  const std::vector<PlayerCharacter> picks = {Record("s1", ShardType::Shard, 0), Record("s1", ShardType::Shard, 0),
                                              Record("h2", ShardType::Character, 3)};
  const StarUp both = Recipe(2, 3);
  StarUpWrapper body = HeroDetailTabStarUp::RequestBody(hero, &both, picks);
  EXPECT_EQ(body.userCharacterId, "h1");
  // One entry for the two copies, under the hero's own id, and one for each of the three picks.
  // The shard picked twice stays as two entries and is not merged into one with amount 2.
  ASSERT_EQ(body.resources.size(), 4u);
  EXPECT_EQ(body.resources[0].userCharacterId, "h1");
  EXPECT_EQ(body.resources[0].amount, 2);
  EXPECT_EQ(body.resources[1].userCharacterId, "s1");
  EXPECT_EQ(body.resources[2].userCharacterId, "s1");
  EXPECT_EQ(body.resources[3].amount, 1);
  // With no copies to spend, the hero's own entry is left out altogether instead of being sent
  // with amount 0.
  const StarUp noCopies = Recipe(0, 1);
  body = HeroDetailTabStarUp::RequestBody(hero, &noCopies, {picks[0]});
  ASSERT_EQ(body.resources.size(), 1u);
  EXPECT_EQ(body.resources[0].userCharacterId, "s1");
}

class StarScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGearTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    // Each record tests one part of the candidate filter: the hero itself, a hero of the same
    // star, a shard of the wanted star, a hero at that star, and a shard of another star.
    PlayerData::storageData->ownedCharacters = {hero,
                                                Record("same-star", ShardType::Character, 3),
                                                Record("shard-0", ShardType::Shard, 0, 2),
                                                Record("hero-0", ShardType::Character, 0),
                                                Record("shard-1", ShardType::Shard, 1, 4)};
  }
  template <class T>
  T* Make(const char* key) {
    return engine::Instantiate(engine::Templates::Get(key))->template GetComponent<T>();
  }

  engine::testing::Harness h;
  PlayerCharacter hero = Record("h1", ShardType::Character, 3, 5);
};

TEST_F(StarScreens, ThePickerListsCopiesThenNonHeroRecordsAndLimitsPicks) {
  const StarUp recipe = Recipe(1, 4, 0);
  std::vector<std::string> ids;
  for (const PlayerCharacter& record : StarUpPanel::Candidates(hero, &recipe)) ids.push_back(record.id);
  // "same-star" qualifies as a copy and "shard-0" as a random material of star 0. The hero itself
  // is left out, "hero-0" fails because random materials are not hero records, and "shard-1" has
  // the wrong star.
  EXPECT_EQ(ids, (std::vector<std::string>{"same-star", "shard-0"}));

  auto* picker = Make<StarUpPanel>(StarUpPanel::kTemplateKey);
  // The lambda sets the star level on a copy, as the recipe above is const. Level 3 equals the
  // hero's star, and that is how Setup finds the recipe.
  picker->starUpData = StarUpData{{[&] {
    StarUp r = recipe;
    r.starLevelCurrent = 3;
    return r;
  }()}};
  picker->gameObject().SetActive(true);
  h.RunFrames(1);
  picker->Setup(hero);
  const auto tiles = picker->Tiles(picker->materialContainer.get());
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_TRUE(picker->Pick(*tiles[0]));
  EXPECT_FALSE(picker->Pick(*tiles[0])) << "a hero record once";
  EXPECT_TRUE(picker->Pick(*tiles[1]));
  EXPECT_TRUE(picker->Pick(*tiles[1]));
  // Only three of the four allowed picks are used, so this refusal comes from the entry's two
  // shards and not from the recipe's amount.
  EXPECT_FALSE(picker->Pick(*tiles[1])) << "a shard entry at most its shard count";
  EXPECT_EQ(picker->chosenCharMat.size(), 3u);
  EXPECT_EQ(picker->txtMaterialAmount->text(), "<color=#BC4343>3</color>/4");
  auto chosen = picker->Tiles(picker->chosenMaterialContainer.get());
  ASSERT_EQ(chosen.size(), 3u);
  // Removing a chosen tile must also free its source: the first pick came from tiles[0], which is
  // bright again afterwards.
  picker->Unpick(*chosen[0]);
  EXPECT_EQ(picker->chosenCharMat.size(), 2u);
  EXPECT_EQ(tiles[0]->imgCharIcon->color().r, 1.0f) << "brightened again";
}

TEST_F(StarScreens, ThePickerStopsAtTheRecipesAmount) {
  auto* picker = Make<StarUpPanel>(StarUpPanel::kTemplateKey);
  StarUp recipe = Recipe(1, 2, 0);
  recipe.starLevelCurrent = 3;
  picker->starUpData = StarUpData{{recipe}};
  picker->gameObject().SetActive(true);
  h.RunFrames(1);
  picker->Setup(hero);
  const auto tiles = picker->Tiles(picker->materialContainer.get());
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_TRUE(picker->Pick(*tiles[1]));
  EXPECT_TRUE(picker->Pick(*tiles[1]));
  // tiles[0] has not been picked and would be accepted by itself, so the refusal can only come
  // from the recipe's amount of two.
  EXPECT_FALSE(picker->Pick(*tiles[0])) << "two picks are what the recipe takes; the server refuses a third";
  EXPECT_EQ(picker->chosenCharMat.size(), 2u);
  EXPECT_EQ(picker->Tiles(picker->chosenMaterialContainer.get()).size(), 2u);
}

TEST_F(StarScreens, StarDownTilesFollowTheRecipeAndStarZeroOrNoRecipeDisablesTheButton) {
  auto* popup = Make<StarDownPanel>(StarDownPanel::kTemplateKey);
  StarDown recipe;
  recipe.starLevel = 3;
  // The pairs are star and amount: two copies of star 2, then three universal fragments of star 1.
  // That makes 2 + 3 = 5 tiles, with the universal ones from index 2 on.
  recipe.starDownCopyMaterial = {2, 2};
  recipe.starDownUniversalMaterial = {1, 3};
  popup->starDownData = StarDownData{{recipe}};
  popup->Setup(hero);
  auto tiles = popup->Tiles();
  ASSERT_EQ(tiles.size(), 5u);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->IsUniversalFragment(), i >= 2) << i;
    EXPECT_EQ(tiles[i]->StarLevel(), i >= 2 ? 1 : 2) << i;
  }
  EXPECT_TRUE(popup->btnStarDown->interactable());

  // Star 0 has nothing below it and star 4 has no recipe in the data. The same popup is set up
  // again, so the empty list also shows that the five earlier tiles are cleared.
  for (int star : {0, 4}) {
    PlayerCharacter other = hero;
    other.star = star;
    popup->Setup(other);
    EXPECT_TRUE(popup->Tiles().empty()) << star;
    EXPECT_FALSE(popup->btnStarDown->interactable()) << star;
  }
}

}  // namespace
