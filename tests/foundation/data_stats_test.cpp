/*
 * Pins how a character's numbers are copied, scaled, reset and read from JSON, and how the manager
 * turns content and talent buffs into a table of them. The first tests work on plain Stats values:
 * InitStats fills a target from a source and a rate, and ResetData clears one in place. The tests
 * that read content add the manager to an object and run one frame before they look at
 * DictCharacterStats. Talent buffs are announced first and InitContext is called after them,
 * before the table is read again. The last test covers the text name of one enum value.
 */
#include <gtest/gtest.h>

#include "combat/Stats/CharacterStatsManager.h"
#include "combat/Stats/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/Parsers/JsonParser.h"

using namespace OrvaneTeam;

namespace {

// One scaling by InitStats: the source's two health numbers, the rate, and what the target holds
// afterwards.
struct ScaleCase {
  int health, maxHp;
  float rate;
  int wantHealth, wantMaxHp;
};

TEST(DataStats, InitStatsScalesHealthAndStrength) {
  // Health is multiplied and cut to an int: 15 x 1.5 = 22.5 gives 22. In each row the wanted maxHp
  // is the larger of the scaled health and the source's maxHp, so 10 of 30 at rate 2 gives 20 of
  // 30, not 20 of 60.
  const ScaleCase cases[] = {
      {15, 15, 1.5f, 22, 22},
      {15, 20, 1.0f, 15, 20},
      {-5, 0, 0.5f, -2, 0},  // truncation toward zero
      {10, 30, 2.0f, 20, 30},
  };
  for (const auto& c : cases) {
    Stats source;
    source.health = c.health;
    source.maxHp = c.maxHp;
    Stats target;
    target.InitStats(source, c.rate);
    EXPECT_EQ(target.health, c.wantHealth) << c.health << " x " << c.rate;
    EXPECT_EQ(target.maxHp, c.wantMaxHp) << c.health << " x " << c.rate;
  }

  Stats source;
  source.attack = 7;
  source.defense = 3;
  source.critMultipleDamage = 2.0f;
  source.critChance = 0.4f;
  source.SetRage(80);
  // Differs from the rage of 80, so the check on MaxRage can tell which of the two it was taken
  // from.
  source.MaxRage = 5;
  Stats target;
  target.InitStats(source, 1.5f);
  // 7 x 1.5 = 10.5 and 3 x 1.5 = 4.5 both lose their fraction, while the float critMultipleDamage
  // keeps its exact product.
  EXPECT_EQ(target.attack, 10);
  EXPECT_EQ(target.defense, 4);
  EXPECT_FLOAT_EQ(target.critMultipleDamage, 3.0f);
  EXPECT_FLOAT_EQ(target.critChance, 0.4f);  // copied, not scaled
  EXPECT_EQ(target.rage(), 80);
  EXPECT_EQ(target.MaxRage, 80);  // from the source's rage, not its MaxRage
}

TEST(DataStats, InitStatsCopiesStatusListAndKeepsOwnFlags) {
  Stats source;
  source.ListStatusEffects.push_back(EffectsType::None);
  Stats target;
  // Set on the target alone, before the copy, so the checks below show that InitStats leaves them
  // as they were.
  target.hasReturnAtk = true;
  target.isSlowing = true;
  target.InitStats(source, 1.0f);
  EXPECT_TRUE(target.hasReturnAtk);
  EXPECT_TRUE(target.isSlowing);
  ASSERT_EQ(target.ListStatusEffects.size(), 1u);
  target.ListStatusEffects.push_back(EffectsType::None);
  EXPECT_EQ(source.ListStatusEffects.size(), 1u);  // not shared
}

TEST(DataStats, JsonKeysAreMemberNamesWithRageLast) {
  JsonParser parser;
  Stats stats;
  ASSERT_TRUE(parser.TryParse(R"({"rage":140,"MaxRage":9,"attack":12})", stats));
  EXPECT_EQ(stats.rage(), 140);
  EXPECT_EQ(stats.MaxRage, 9);
  EXPECT_EQ(stats.attack, 12);
  // Keys absent from the text leave the members at their defaults.
  EXPECT_FLOAT_EQ(stats.attackSpeed, 1.0f);
  EXPECT_FLOAT_EQ(stats.critChance, 0.1f);
  std::string json;
  ASSERT_TRUE(parser.TrySerialize(Stats{}, json));
  // The searched text is 12 characters long, so a match at size - 12 means it ends the document.
  // It also fixes the default rage at 100.
  EXPECT_EQ(json.rfind(",\"rage\":100}"), json.size() - 12);
  EXPECT_EQ(json.find("{\"MaxRage\":0,"), 0u);
}

// The split does not follow the types: hasRage is cleared with the numbers, and
// returnSlowPercentage stays with the flags.
TEST(DataStats, ResetDataZeroesNumbersButKeepsFlags) {
  Stats stats;
  stats.hasReturnAtk = true;
  stats.returnSlowPercentage = 0.3f;
  stats.hasRage = true;
  stats.ResetData();
  EXPECT_EQ(stats.rage(), 0);
  EXPECT_EQ(stats.health, 0);
  EXPECT_FLOAT_EQ(stats.moveSpeed, 0.0f);
  EXPECT_FLOAT_EQ(stats.damageTakenPercentage, 0.0f);
  EXPECT_FALSE(stats.hasRage);
  EXPECT_TRUE(stats.hasReturnAtk);
  EXPECT_FLOAT_EQ(stats.returnSlowPercentage, 0.3f);
}

TEST(DataStats, ManagerLoadsEveryCharacterFromContentWithoutErrors) {
  engine::testing::Harness h;
  auto* go = engine::GameObject::Create("Stats");
  auto* manager = go->AddComponent<CharacterStatsManager>();
  h.RunFrames(1);
  EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
  const auto& table = manager->DictCharacterStats();
  EXPECT_EQ(table.size(), 27u);  // 15 heroes, 8 monsters, 3 bosses, the shard
  // Starting from None makes the strict comparison reject a None entry as well as any name out of
  // ascending order.
  CharacterName previous = CharacterName::None;
  for (const auto& [name, stats] : table) {
    EXPECT_LT(static_cast<int>(previous), static_cast<int>(name));
    previous = name;
  }
  EXPECT_GT(table.at(CharacterName::Crocodile).maxHp, table.at(CharacterName::Slime).maxHp);
}

TEST(DataStats, TalentBuffRaisesHeroesOnlyAndDoesNotStack) {
  engine::testing::Harness h;
  auto* go = engine::GameObject::Create("Stats");
  auto* manager = go->AddComponent<CharacterStatsManager>();
  h.RunFrames(1);
  // Copies, not references, so the later InitContext cannot change the values the buffs are
  // measured against.
  const Stats fox = manager->DictCharacterStats().at(CharacterName::FennecFox);
  const Stats cheetah = manager->DictCharacterStats().at(CharacterName::Cheetah);
  const Stats slime = manager->DictCharacterStats().at(CharacterName::Slime);

  // Buffs that stacked would give 24 health and 8 attack after the second round instead of 12 and
  // 4.
  for (int startUp = 0; startUp < 2; ++startUp) {  // the same talents announced at two start-ups
    manager->ApplyTalentBuff(UpType::HP, 12);
    manager->ApplyTalentBuff(UpType::ATK, 4);
    manager->InitContext();
  }
  const auto& table = manager->DictCharacterStats();
  EXPECT_EQ(table.at(CharacterName::FennecFox).health, fox.health + 12);
  // The HP talent raises health alone, so a buffed hero's health can stand above its maxHp.
  EXPECT_EQ(table.at(CharacterName::FennecFox).maxHp, fox.maxHp);
  EXPECT_EQ(table.at(CharacterName::FennecFox).attack, fox.attack + 4);
  EXPECT_EQ(table.at(CharacterName::Cheetah).health, cheetah.health + 12);
  EXPECT_EQ(table.at(CharacterName::Slime).health, slime.health);
  EXPECT_EQ(table.at(CharacterName::Slime).attack, slime.attack);
}

TEST(DataStats, MissingAssetIsReportedAndSkipped) {
  engine::testing::Harness h;
  auto* go = engine::GameObject::Create("Stats");
  auto* manager = go->AddComponent<CharacterStatsManager>();
  h.RunFrames(1);
  // Drops what the first manager logged, so the error found below comes from the second one.
  h.ClearLogs();
  CharacterStatsManager fresh;  // not woken: no content read
  // Only Cat has an origin entry. Rabbit's absence is logged, and the table still gets its one
  // entry instead of the whole set-up failing.
  fresh.DictOriginStats.insert_or_assign(CharacterName::Cat, CharactorStats{});
  fresh.InitContext();
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Missing scriptable object in dictionary in Services Scene: Rabbit"));
  EXPECT_EQ(fresh.DictCharacterStats().size(), 1u);
  (void)manager;
}

}  // namespace

// The damage type without a kind is named "NULL" in every document, whatever its C++ spelling.
TEST(DataStats, DamageTypeNullIsReadAndWrittenByItsName) {
  EXPECT_EQ(engine::EnumToString(OrvaneTeam::DamageTypes::NULL_), "NULL");
  // Starts at another value so that a parse which succeeds without assigning is noticed.
  OrvaneTeam::DamageTypes parsed = OrvaneTeam::DamageTypes::MAGIC;
  ASSERT_TRUE(engine::TryParseEnum("NULL", parsed));
  EXPECT_EQ(parsed, OrvaneTeam::DamageTypes::NULL_);
  EXPECT_FALSE(engine::TryParseEnum("NULL_", parsed));
}
