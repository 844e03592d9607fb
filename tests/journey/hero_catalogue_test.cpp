// The hero catalogue and the small lookup assets: first row wins, no row gives none, the sample catalogue.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/HeroSlot/HeroSlotSystem.h"
#include "journey/Catalogue/CharFrameData.h"
#include "journey/Catalogue/GearFrameData.h"
#include "journey/Catalogue/IdleCharData.h"
#include "journey/Catalogue/ItemMainStatIcon.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "journey/Catalogue/StarDownData.h"
#include "journey/Catalogue/StarUpData.h"
#include "templates/CombatTemplates.h"

using namespace OrvaneTeam;

namespace {

// Lookups go by characterIcon.chamName. Name is display text, which lets two rows with the same
// key be told apart in the test.
ObjectData Hero(CharacterName name, const std::string& displayName) {
  ObjectData data;
  data.Name = displayName;
  data.characterIcon.chamName = name;
  return data;
}

}  // namespace

TEST(HeroCatalogue, FirstRowWinsAndMissingKeysGiveNone) {
  ObjectsDatabaseOs catalogue;
  catalogue.objectsData = {Hero(CharacterName::Cat, "first"), Hero(CharacterName::Rabbit, "rabbit"),
                           Hero(CharacterName::Cat, "second")};
  ASSERT_NE(catalogue.GetCharacterByName(CharacterName::Cat), nullptr);
  // Rows 0 and 2 both match Cat, so the order of the rows decides. Reordering the catalogue would
  // change which duplicate is used.
  EXPECT_EQ(catalogue.GetCharacterByName(CharacterName::Cat)->Name, "first");
  EXPECT_EQ(catalogue.GetCharacterByName(CharacterName::Tiger), nullptr);
  // An empty catalogue answers with null as a missing hero does, so callers have one case to
  // handle.
  EXPECT_EQ(ObjectsDatabaseOs{}.GetCharacterByName(CharacterName::Cat), nullptr);

  StarUpData up;
  // Level 1 appears twice with copy amounts 2 and 9. The lookup must give 2, and level 3, which no
  // row has, must give null.
  up.starUpFormulars = {{1, {1, 2}, {1, 0}}, {2, {2, 3}, {2, 1}}, {1, {1, 9}, {1, 9}}};
  ASSERT_NE(up.GetFormularFromLevel(1), nullptr);
  EXPECT_EQ(up.GetFormularFromLevel(1)->starUpCopyMaterial.amount, 2);
  EXPECT_EQ(up.GetFormularFromLevel(3), nullptr);

  StarDownData down;
  down.starDownFormulars.resize(2);
  down.starDownFormulars[0].starLevel = 2;
  down.starDownFormulars[1].starLevel = 2;
  down.starDownFormulars[1].starDownUniversalMaterial.amount = 7;
  // Both rows have star level 2, so the address is compared to prove which one was returned. The
  // pointer leads into the vector itself and stays valid until the vector is reallocated.
  EXPECT_EQ(down.GetFormularFromLevel(2), &down.starDownFormulars[0]);
  EXPECT_EQ(down.GetFormularFromLevel(0), nullptr);

  // The same rule for frames: the later Rare row is hidden by the first.
  CharFrameData charFrames{{{CharacterRarities::Rare, "rare"}, {CharacterRarities::Rare, "later"}}};
  EXPECT_EQ(charFrames.GetFrameByRarity(CharacterRarities::Rare)->frame, "rare");
  EXPECT_EQ(charFrames.GetFrameByRarity(CharacterRarities::SuperRare), nullptr);

  GearFrameData gearFrames{{{ItemRarities::Epic, "epic"}, {ItemRarities::None, "none"}}};
  // None is an ordinary key here. Its row is found like the others and is not mistaken for a
  // missing one.
  EXPECT_EQ(gearFrames.GetFrameByRarity(ItemRarities::None)->frame, "none");
  EXPECT_EQ(gearFrames.GetFrameByRarity(ItemRarities::Legendary), nullptr);

  IdleCharData idle{{{"CatIdle", CharacterName::Cat}, {"CatLater", CharacterName::Cat}}};
  EXPECT_EQ(idle.GetCharByName(CharacterName::Cat), "CatIdle");
  // This lookup returns text and not a pointer, so a miss shows as an empty string where the
  // others give null.
  EXPECT_EQ(idle.GetCharByName(CharacterName::Pig), "");

  ItemMainStatIcon icons{{{ItemStatTypes::MaxHP, "hp"}}};
  EXPECT_EQ(icons.GetIconByStatType(ItemStatTypes::MaxHP)->icon, "hp");
  EXPECT_EQ(icons.GetIconByStatType(ItemStatTypes::Attack), nullptr);
}

TEST(HeroCatalogue, NewRowDefaults) {
  // A row added without an amount asks for one copy, not zero.
  EXPECT_EQ(StarDownCopyMaterial{}.amount, 1);
  EXPECT_EQ(ObjectData{}.Size.x, 1);
  EXPECT_EQ(ObjectData{}.Size.y, 1);
}

TEST(HeroCatalogue, SampleCatalogueThroughTheHeroSlots) {
  engine::testing::Harness h;
  ObjectData data;
  EXPECT_FALSE(HeroSlotExt::TryGetCharacterData(CharacterName::Rabbit, data));  // no system registered

  engine::GameObject::Create("Slots")->AddComponent<HeroSlotSystem>();
  // Every hero with a battle template has its entry, keyed by its icon record, its model being that template.
  for (const BattleActorSpec& spec : CombatActorSpecs()) {
    // The spec list also holds actors that are not the player's, and those need no catalogue
    // entry.
    if (!spec.isPlayerActor) continue;
    // Names the hero by its enum number when a check inside the loop fails, since the loop shares
    // the same lines for all heroes.
    SCOPED_TRACE(static_cast<int>(spec.characterName));
    // The same data object is filled again on every pass, so a failed lookup must stop the test
    // before the checks below read the previous hero's values.
    ASSERT_TRUE(HeroSlotExt::TryGetCharacterData(spec.characterName, data));
    EXPECT_EQ(data.characterIcon.chamName, spec.characterName);
    EXPECT_EQ(data.cardSkillClassInfo.skillClass, spec.champClass);
    EXPECT_FALSE(data.characterIcon.iconSmall.empty());
  }
  // An actor outside the catalogue gives false even with the system present. Only the return value
  // counts, as data was filled earlier.
  EXPECT_FALSE(HeroSlotExt::TryGetCharacterData(CharacterName::Slime, data));
}
