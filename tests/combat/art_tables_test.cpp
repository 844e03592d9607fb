/*
 * Checks how the art tables turn an enum key or a hero's name into sprite names, and what they
 * answer when no row matches. The skill, target and class tables give an empty string for an
 * unknown key, while the avatar table falls back to its first row. The last test puts a
 * CardActiveSkill on top of them: first without tables, then with a handmade avatar table, and
 * last as a card of the content.
 */
#include <gtest/gtest.h>

#include "combat/Art/ArtTableAssets.h"
#include "combat/Art/CardSkillBG.h"
#include "combat/Art/CardSkillIconApply.h"
#include "combat/Art/ChampClassIcons.h"
#include "combat/Art/CharIconApply.h"
#include "combat/Cards/CardActiveSkill.h"
#include "combat/Cards/CardAssets.h"
#include "engine/testing/Harness.h"

namespace {

using namespace OrvaneTeam;

CharIconApply Avatars() {
  CharIconApply table;
  // Cat stands first and so serves as the fallback, and the two Rabbit rows differ in sprites and
  // stars, so a test can tell which row a lookup took.
  table.listIconType = {{CharacterName::Cat, "CatBig", "CatSmall", 2},
                        {CharacterName::Rabbit, "RabbitBig", "RabbitSmall", 3},
                        {CharacterName::Rabbit, "Rabbit2Big", "Rabbit2Small", 5}};
  return table;
}

TEST(ArtTables, MissingKeysGiveNoSpriteAndTheFirstRowWins) {
  CardSkillBG bg;
  bg.listCardBg = {{CardSkillType::Epic, "EpicBg", "EpicFrame"}, {CardSkillType::Epic, "Later", "Later"}};
  EXPECT_EQ(bg.GetBgCardSkill(CardSkillType::Epic), "EpicBg");
  EXPECT_EQ(bg.GetIconCardSkill(CardSkillType::Epic), "EpicFrame");
  EXPECT_EQ(bg.GetBgCardSkill(CardSkillType::Legendary), "");
  // The lookups above have already built the dictionary, so this row comes too late; rows have to
  // be in place before the first lookup.
  bg.listCardBg.push_back({CardSkillType::Legendary, "New", "New"});
  EXPECT_EQ(bg.GetBgCardSkill(CardSkillType::Legendary), "") << "a built dictionary is not rebuilt";

  CardSkillIconApply icons;
  icons.listIconType = {{TargetType::AllHeroes, "All"}};
  EXPECT_EQ(icons.GetIconType(TargetType::AllHeroes), "All");
  EXPECT_EQ(icons.GetIconType(TargetType::None), "");

  ChampClassIcons badges;
  badges.classInfoList = {{ChampClass::Knight, "Knight"}};
  EXPECT_EQ(badges.GetClassIcon(ChampClass::Knight), "Knight");
  EXPECT_EQ(badges.GetClassIcon(ChampClass::Healer), "");
}

TEST(ArtTables, AvatarsFallBackToTheFirstRow) {
  CharIconApply table = Avatars();
  EXPECT_EQ(table.GetIconType(CharacterName::Rabbit), "RabbitSmall");
  EXPECT_EQ(table.GetStarByCharacterName(CharacterName::Rabbit), 3) << "the second Rabbit row is ignored";
  EXPECT_EQ(table.GetIconType(CharacterName::Tiger), "CatSmall");
  // The fallback covers the sprite only: Tiger has no row and gets 0 stars, not the 2 of the Cat
  // row.
  EXPECT_EQ(table.GetStarByCharacterName(CharacterName::Tiger), 0);
  struct Case {
    const char* id;
    const char* avatar;
  };
  // Names are matched by exact case, and a number is taken as well: "3" finds Rabbit, while "999"
  // matches no row and gets the first one.
  for (const Case& c : {Case{"Rabbit", "RabbitSmall"}, Case{"rabbit", "CatSmall"}, Case{"", "CatSmall"},
                        Case{"Nobody", "CatSmall"}, Case{"3", "RabbitSmall"}, Case{"999", "CatSmall"}})
    EXPECT_EQ(table.getUserAvatar(c.id), c.avatar) << c.id;
  EXPECT_EQ(CharIconApply{}.GetIconType(CharacterName::Cat), "") << "an empty table has none";
}

TEST(ArtTables, CardCachedRowsAndAccessors) {
  engine::testing::Harness harness;
  CardActiveSkill card;
  card.name = "Strike";
  card.targetType = TargetType::None;
  card.characterName = CharacterName::Cat;
  // Without tables: errors logged, rows kept, accessors give none.
  card.OnValidate();
  EXPECT_EQ(card.GetSkillBg(), "");
  EXPECT_EQ(card.GetIconType(), "");
  EXPECT_EQ(card.GetClassIconByChamp(ChampClass::Knight), "");

  card.charIconApply = std::make_shared<CharIconApply>(Avatars());
  // The card answers from a cached row, so the test calls this again after each change of hero.
  card.InitializeCharName();
  EXPECT_EQ(card.GetIconType(), "CatSmall");
  card.characterName = CharacterName::Rabbit;  // the choice names another hero
  card.InitializeCharName();
  EXPECT_EQ(card.GetIconType(), "RabbitSmall");
  card.characterName = CharacterName::None;
  card.InitializeCharName();
  EXPECT_EQ(card.GetIconType(), "CatSmall") << "no row for None: the first row's avatar";

  // The content's cards come with their tables.
  auto content = CardAssets::Get("Card_Beserk");
  ASSERT_NE(content, nullptr);
  auto copy = content->Clone();
  copy->OnValidate();
  EXPECT_EQ(copy->GetSkillBg(), "CardBg_Legendary");
  EXPECT_EQ(copy->GetIconSkill(), "CardFrame_Legendary");
  // This card aims at a group, so the icon is the group's and not a hero's avatar as above.
  EXPECT_EQ(copy->GetIconType(), "TargetIcon_Melee");
  ASSERT_EQ(copy->classInfos.size(), 3u);
  EXPECT_EQ(copy->classInfos[0].classIcon, "ClassBadge_Knight");
  EXPECT_EQ(copy->GetClassIconByChamp(ChampClass::Healer), "ClassBadge_Healer");
  EXPECT_EQ(ArtTableAssets::Get<CharIconApply>("CharIconApply")->getUserAvatar("Rabbit"), "Avatar_Rabbit");
}

}  // namespace
