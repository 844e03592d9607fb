/*
 * Checks the hero slot helpers against the slots held in the shared PlayerData::storageData. The
 * tests take a reference to listPlayerHeroSlots, call a helper, then read the same entries back,
 * so they see the stored state and not a copy. They cover filling in missing slots, moving a hero
 * from one slot to another, keeping map places distinct, and lookups by id and by name. The last
 * test puts a storage parsed from JSON in place of the shared one and also checks what is written
 * back.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/testing/Harness.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Parsers/JsonParser.h"
#include "home/HeroSlot/HeroSlotExt.h"

using namespace OrvaneTeam;

namespace {

// Returns the keys in the order the container yields them, which makes the insertion order visible
// to a test.
std::vector<FormationSlots> Order() {
  std::vector<FormationSlots> keys;
  for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) keys.push_back(key);
  return keys;
}

PlayerCharacter Hero(std::string id, CharacterName name) {
  PlayerCharacter hero;
  hero.id = std::move(id);
  hero.characterName = name;
  return hero;
}

TEST(HeroSlot, InitHeroSlotAddsMissingSlotsInOrder) {
  engine::testing::Harness h;
  auto& slots = PlayerData::storageData->listPlayerHeroSlots;
  PlayerHeroSlotData kept;
  kept.level = 7;
  kept.placeInMap = 5;
  // Slot03 goes in before InitHeroSlot runs, so it stays first and the missing slots follow it:
  // 03, 01, 02, 04. An existing entry keeps its level and its place, even place 5.
  slots.insert_or_assign(FormationSlots::Slot03, kept);
  HeroSlotExt::InitHeroSlot();
  EXPECT_EQ(Order(), (std::vector<FormationSlots>{FormationSlots::Slot03, FormationSlots::Slot01, FormationSlots::Slot02,
                                                   FormationSlots::Slot04}));
  EXPECT_EQ(slots.at(FormationSlots::Slot03).level, 7);
  EXPECT_EQ(slots.at(FormationSlots::Slot03).placeInMap, 5);
  EXPECT_EQ(slots.at(FormationSlots::Slot02).level, 1);
  // Place 1 is the zero-based position of Slot02 among the four slots. It is not its position in
  // the map, which is 2 here.
  EXPECT_EQ(slots.at(FormationSlots::Slot02).placeInMap, 1);
  EXPECT_FALSE(slots.at(FormationSlots::Slot04).HasHero());
}

TEST(HeroSlot, SetHeroToSlotRepacksPlaces) {
  engine::testing::Harness h;
  HeroSlotExt::InitHeroSlot();
  auto& slots = PlayerData::storageData->listPlayerHeroSlots;
  HeroSlotExt::SetHeroToSlot(Hero("h1", CharacterName::Cat), FormationSlots::Slot02);
  // With places 0 to 3 taken, the filled slot lands on 4, while its neighbours stay on 0 and 2.
  EXPECT_EQ(slots.at(FormationSlots::Slot02).placeInMap, 4);
  EXPECT_EQ(slots.at(FormationSlots::Slot01).placeInMap, 0);
  EXPECT_EQ(slots.at(FormationSlots::Slot03).placeInMap, 2);
  EXPECT_EQ(*slots.at(FormationSlots::Slot02).userCharacterId, "h1");

  // Moving the hero: its old slot is emptied, the new one keeps its level and gear.
  slots.at(FormationSlots::Slot02).stats = Stats();
  // Both slots get values that differ from the defaults, so the checks after the move can tell a
  // reset from a value that was never set.
  slots.at(FormationSlots::Slot02).star = 3;
  slots.at(FormationSlots::Slot03).level = 9;
  slots.at(FormationSlots::Slot03).equipmentSlots[ItemTypes::Ring].configId = "ring";
  HeroSlotExt::SetHeroToSlot(Hero("h1", CharacterName::Cat), FormationSlots::Slot03);
  const auto& old = slots.at(FormationSlots::Slot02);
  EXPECT_FALSE(old.HasHero());
  // A place of -1 means the slot has none. Several slots may hold it, so the uniqueness loop below
  // skips negative places.
  EXPECT_EQ(old.placeInMap, -1);
  EXPECT_EQ(old.star, 0);
  EXPECT_FALSE(old.stats.has_value());
  EXPECT_EQ(old.characterName, CharacterName::None);
  const auto& now = slots.at(FormationSlots::Slot03);
  EXPECT_EQ(now.level, 9);
  EXPECT_EQ(now.equipmentSlots.size(), 1u);
  EXPECT_EQ(now.characterName, CharacterName::Cat);
  std::set<int> places;
  for (const auto& [key, slot] : slots) {
    if (slot.placeInMap >= 0) {
      // insert() reports false in second when the place is already in the set, so two slots on one
      // place fail here.
      EXPECT_TRUE(places.insert(slot.placeInMap).second) << "shared place";
    }
  }

  // Two slots sharing a place: the first keeps it, the second takes the lowest free one.
  slots.at(FormationSlots::Slot04).placeInMap = 0;
  HeroSlotExt::SetHeroToSlot(Hero("h2", CharacterName::Pig), FormationSlots::Slot01);
  // Slot01 comes before Slot04 in the map, so it is Slot04 that has to leave place 0.
  EXPECT_NE(slots.at(FormationSlots::Slot04).placeInMap, 0);
}

TEST(HeroSlot, LookupsNeverMatchEmptyIds) {
  engine::testing::Harness h;
  HeroSlotExt::InitHeroSlot();
  auto& slots = PlayerData::storageData->listPlayerHeroSlots;
  slots.at(FormationSlots::Slot01).userCharacterId = "";  // a server slot with an empty id
  slots.at(FormationSlots::Slot02).characterName = CharacterName::Tiger;  // a name but no hero id
  PlayerHeroSlotData* slot = nullptr;
  EXPECT_FALSE(HeroSlotExt::GetHeroSlotData(std::string(), slot));
  EXPECT_EQ(slot, nullptr);
  EXPECT_FALSE(HeroSlotExt::IsInSlot(std::string()));
  EXPECT_FALSE(HeroSlotExt::IsInSlot(CharacterName::Tiger));
  PlayerCharacter* hero = nullptr;
  // The list now holds a hero whose id really equals the empty string. Searching by that id must
  // still fail, while searching by name finds the hero, since owned heroes need no id for that.
  PlayerData::storageData->ownedCharacters.push_back(Hero("", CharacterName::Goat));
  EXPECT_FALSE(HeroSlotExt::GetPlayerCharacter(std::string(), hero));
  EXPECT_TRUE(HeroSlotExt::GetPlayerCharacter(CharacterName::Goat, hero));

  HeroSlotExt::SetHeroToSlot(Hero("h9", CharacterName::Monkey), FormationSlots::Slot04);
  EXPECT_TRUE(HeroSlotExt::GetHeroSlotData(std::string("h9"), slot));
  // The lookup hands out a pointer to the stored entry itself, so a change made through it changes
  // the player's data.
  EXPECT_EQ(slot, &slots.at(FormationSlots::Slot04));
  EXPECT_TRUE(HeroSlotExt::IsInSlot(CharacterName::Monkey));
  HeroSlotExt::ClearHeroSlot(CharacterName::Hedgehog);  // no such slot: nothing
  HeroSlotExt::ClearHeroSlot(CharacterName::Monkey);
  EXPECT_FALSE(HeroSlotExt::IsInSlot(std::string("h9")));
}

// A slot without a hero id holds no hero, however it came to have none: a save written with an empty id, or a
// hero known only by name.
TEST(HeroSlot, AnEmptyIdIsNoHero) {
  engine::testing::Harness h;
  JsonParser parser;
  std::shared_ptr<PlayerStorageDataEntity> saved;
  ASSERT_TRUE(parser.TryParse(
      R"({"listPlayerHeroSlots":{"Slot01":{"userCharacterId":"c1","characterName":3,"HasHero":true},)"
      R"("Slot02":{"userCharacterId":"","characterName":0,"HasHero":true},"Slot03":{"userCharacterId":null}}})",
      saved));
  // The helpers read PlayerData::storageData, so it has to share the parsed object before they are
  // called.
  PlayerData::storageData = saved;
  auto& slots = saved->listPlayerHeroSlots;
  EXPECT_TRUE(slots.at(FormationSlots::Slot01).HasHero());
  // The JSON says HasHero is true for Slot02, but its id is empty. The answer follows the id, not
  // the saved flag.
  EXPECT_FALSE(slots.at(FormationSlots::Slot02).HasHero());
  EXPECT_FALSE(slots.at(FormationSlots::Slot03).HasHero());
  EXPECT_FALSE(HeroSlotExt::IsInSlot(CharacterName::None));
  std::string json;
  ASSERT_TRUE(parser.TrySerialize(*saved, json));
  // The empty id that was read comes back out as null. The searched text also fixes the field
  // order, with star before userCharacterId.
  EXPECT_NE(json.find(R"("Slot02":{"star":0,"userCharacterId":null,)"), std::string::npos) << json;

  HeroSlotExt::SetHeroToSlot(Hero("", CharacterName::Cat), FormationSlots::Slot04);
  EXPECT_FALSE(slots.at(FormationSlots::Slot04).HasHero());
  EXPECT_FALSE(HeroSlotExt::IsInSlot(CharacterName::Cat));
}

}  // namespace
