// The writers' merge rules: what each one replaces, keeps and rebuilds in the live player state.
#include <gtest/gtest.h>

#include <limits>

#include "accounts_fixture.h"
#include "foundation/Parsers/JsonParser.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "items/CurrencyExt.h"

using namespace accounts_test;
using OrvaneTeam::FormationSlots;
using OrvaneTeam::ItemTypes;
using OrvaneTeam::PlayerData;

namespace {

// Tests here seed the live state, call one writer on the loader and read the same state back. The
// seeds differ from what the writer brings, so a kept value and a written one can be told apart.
class AccountsWriters : public AccountsScene {
 protected:
  OrvaneTeam::PlayerStorageDataEntity& S() { return *PlayerData::storageData; }

  static OrvaneTeam::PlayerHeroSlotItemData Worn(const char* id) {
    OrvaneTeam::PlayerHeroSlotItemData worn;
    worn.userItemId = id;
    worn.configId = "cfg";
    return worn;
  }
  // Slot i gets level 10 + i and one piece of armour, so Slot02 starts at level 11. A slot that
  // still shows its own number was left alone by the writer.
  void SaveSlots() {
    for (int i = 0; i < 4; ++i) {
      OrvaneTeam::PlayerHeroSlotData slot;
      slot.level = 10 + i;
      slot.equipmentSlots.insert_or_assign(ItemTypes::Armor, Worn("saved-armor"));
      S().listPlayerHeroSlots.insert_or_assign(static_cast<FormationSlots>(i), slot);
    }
  }
  // A null slot stands for an item assigned to no hero, and equipped is a separate flag, so the
  // two can disagree.
  static OrvaneTeam::ItemConfigWrapper Item(const char* id, ItemTypes type, std::optional<FormationSlots> slot,
                                            bool equipped) {
    OrvaneTeam::ItemConfigWrapper item;
    item.id = id;
    item.configId = std::string("cfg-") + id;
    item.itemType = type;
    item.heroSlot = slot;
    item.isEquipped = equipped;
    item.level = 3;
    return item;
  }
};

TEST_F(AccountsWriters, WalletHoldsExactlyTheFourBalancesInOrder) {
  // Seven entries to start with: a writer that appended or overwrote in place would not end at
  // four.
  S().currencies.resize(7);
  loader->AssignCurrencyData(CurrenciesWrapper{5, 0, 2, 1});
  ASSERT_EQ(S().currencies.size(), 4u);
  const OrvaneTeam::CurrencyId ids[] = {OrvaneTeam::CurrencyId::coin, OrvaneTeam::CurrencyId::gem,
                                        OrvaneTeam::CurrencyId::meat, OrvaneTeam::CurrencyId::hammer};
  const int amounts[] = {5, 0, 2, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(S().currencies[i].id, ids[i]);
    EXPECT_EQ(S().currencies[i].amount, OrvaneTeam::Currency(amounts[i]));
  }
  // A missing wallet is logged as an error and leaves the four entries of the last good call.
  loader->AssignCurrencyData(std::nullopt);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "CurrenciesWrapper is null!"));
  EXPECT_EQ(S().currencies.size(), 4u);
}

// Balances past 32 bits stay exact in the wallet; only the 32-bit figure a screen reads is clamped.
TEST_F(AccountsWriters, BalancesPast32BitsNeverWrap) {
  using OrvaneTeam::CurrencyExt;
  using OrvaneTeam::CurrencyId;
  // Coin lies above the 32-bit maximum of 2,147,483,647 and gem below the minimum of
  // -2,147,483,648; hammer is close to the 64-bit maximum of about 9.22 quintillion, and meat is
  // an ordinary value that clamping must not touch.
  const CurrenciesWrapper big{3'000'000'000LL, -3'000'000'000LL, 5, 9'000'000'000'000'000'000LL};
  int changes = 0;
  auto counter = [&] { ++changes; };
  CurrencyExt::onCurrencyChanged += counter;
  CurrencyExt::SetCurrency(big);
  EXPECT_EQ(changes, 4);
  loader->AssignCurrencyData(big);  // the writer keeps them exact too
  // The first pass reads what AssignCurrencyData left. The SetCurrency call at the end of the loop
  // rewrites the wallet, so the second pass checks the other writer against the same figures.
  for (int pass = 0; pass < 2; ++pass) {
    const auto amount = [&](CurrencyId id) {
      for (const auto& entry : S().currencies)
        if (entry.id == id) return entry.amount;
      // Returned for a currency with no entry; it equals none of the expected amounts, so a
      // missing entry fails the check.
      return OrvaneTeam::Currency(-1);
    };
    EXPECT_EQ(amount(CurrencyId::coin), OrvaneTeam::Currency(int64_t{3'000'000'000LL})) << pass;
    EXPECT_EQ(amount(CurrencyId::gem), OrvaneTeam::Currency(int64_t{-3'000'000'000LL})) << pass;
    EXPECT_EQ(amount(CurrencyId::hammer), OrvaneTeam::Currency(int64_t{9'000'000'000'000'000'000LL})) << pass;
    EXPECT_EQ(CurrencyExt::Amount(CurrencyId::coin), std::numeric_limits<int32_t>::max()) << pass;
    EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), std::numeric_limits<int32_t>::min()) << pass;
    EXPECT_EQ(CurrencyExt::Amount(CurrencyId::meat), 5) << pass;
    CurrencyExt::SetCurrency(big);
  }
}

TEST_F(AccountsWriters, HeroSlotsRebuiltKeepSavedGearAndUnnamedSlots) {
  SaveSlots();
  HeroSlotWrapper h0;
  h0.slotNumber = 0;
  h0.userCharacterId = "c9";
  h0.characterName = "Shiba";
  h0.level = 5;
  h0.placeInMap = 2;
  // Gear in the reply, which must not reach the slot: the saved armour is what has to be there
  // afterwards.
  h0.itemSlots.insert_or_assign(ItemTypes::Weapon1, Worn("ignored"));
  bool done = false;
  loader->UpdateHeroSlotData({h0}, [&] { done = true; });
  EXPECT_TRUE(done);

  // Slot numbers count from 0, so the reply's slot 0 lands in Slot01.
  const auto& slot0 = S().listPlayerHeroSlots.at(FormationSlots::Slot01);
  EXPECT_EQ(slot0.userCharacterId, "c9");
  EXPECT_EQ(slot0.characterName, OrvaneTeam::CharacterName::Shiba);
  EXPECT_EQ(slot0.level, 5);
  ASSERT_EQ(slot0.equipmentSlots.size(), 1u) << "the saved gear stays; the reply's gear is ignored";
  EXPECT_EQ(slot0.equipmentSlots.at(ItemTypes::Armor).userItemId, "saved-armor");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(S().listPlayerHeroSlots.at(static_cast<FormationSlots>(i)).level, 10 + i);
  EXPECT_TRUE(h.HasLog("Hero Slot Updated - Character: Shiba, Slot: 0, Map Position: 2"));

  // An unknown hero name fails the writer as a whole: no slot changes, and the caller goes on (no throw).
  HeroSlotWrapper h1 = h0;
  // The good slot comes first in the list. A writer that stored slots as it checked them would
  // leave Slot02 at level 5 instead of 11, so the whole list has to be checked before the first
  // write.
  h1.slotNumber = 1;
  HeroSlotWrapper bad = h0;
  bad.slotNumber = 2;
  bad.characterName = "Nobody";
  EXPECT_FALSE(loader->UpdateHeroSlotData({h1, bad}));
  EXPECT_EQ(S().listPlayerHeroSlots.at(FormationSlots::Slot02).level, 11);
  EXPECT_EQ(S().listPlayerHeroSlots.at(FormationSlots::Slot03).level, 12);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Hero slots not updated: unknown hero name Nobody"));

  // A slot number the formation does not have would make a fifth slot: refused whole, with a log line.
  HeroSlotWrapper fifth = h0;
  // The formation has slots 0 to 3, so 4 is the first number past its end.
  fifth.slotNumber = 4;
  EXPECT_FALSE(loader->UpdateHeroSlotData({h1, fifth}));
  EXPECT_EQ(S().listPlayerHeroSlots.size(), 4u);
  EXPECT_EQ(S().listPlayerHeroSlots.at(FormationSlots::Slot02).level, 11);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Hero slots not updated: slot number 4 is outside the formation"));
}

// The server marks an empty slot with an empty or null id (or none at all): such a slot holds no hero, in
// memory and in the save.
TEST_F(AccountsWriters, EmptyServerSlotsKeepANullId) {
  OrvaneTeam::JsonParser parser;
  // The three spellings of an empty slot sit in slots 1, 2 and 3, after a filled slot 0 that shows
  // the writer still takes a real id.
  std::vector<HeroSlotWrapper> reply;
  ASSERT_TRUE(parser.TryParse(R"([{"slotNumber":0,"userCharacterId":"c1","characterName":"Shiba","level":2},
      {"slotNumber":1,"userCharacterId":"","characterName":"","level":1},
      {"slotNumber":2,"userCharacterId":null,"characterName":"","level":1},
      {"slotNumber":3,"characterName":"","level":1}])",
                              reply));
  loader->UpdateHeroSlotData(reply);

  EXPECT_TRUE(S().listPlayerHeroSlots.at(FormationSlots::Slot01).HasHero());
  for (const auto slot : {FormationSlots::Slot02, FormationSlots::Slot03, FormationSlots::Slot04}) {
    const auto& data = S().listPlayerHeroSlots.at(slot);
    EXPECT_EQ(data.userCharacterId, std::nullopt) << static_cast<int>(slot);
    EXPECT_FALSE(data.HasHero()) << static_cast<int>(slot);
  }
  EXPECT_FALSE(OrvaneTeam::HeroSlotExt::IsInSlot(OrvaneTeam::CharacterName::None));
  EXPECT_TRUE(OrvaneTeam::HeroSlotExt::IsInSlot(OrvaneTeam::CharacterName::Shiba));

  std::string saved;
  ASSERT_TRUE(parser.TrySerialize(S(), saved));
  // The save spells the missing id as null. An empty text here would come back as an id that is
  // set, so the check after this one searches the whole save for it.
  EXPECT_NE(saved.find(R"("Slot02":{"star":0,"userCharacterId":null,)"), std::string::npos) << saved;
  EXPECT_EQ(saved.find(R"("userCharacterId":"")"), std::string::npos) << saved;
  EXPECT_NE(saved.find(R"("HasHero":false})"), std::string::npos);
  std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> back;
  ASSERT_TRUE(parser.TryParse(saved, back));
  EXPECT_FALSE(back->listPlayerHeroSlots.at(FormationSlots::Slot03).HasHero());
}

TEST_F(AccountsWriters, ItemsAndTheirHeroSlotGear) {
  SaveSlots();
  // Only a and b qualify as gear, being both equipped and placed: c names a slot but is not
  // equipped, and d is equipped but names no slot. All four still enter the item list.
  loader->AssignOwnedUserItem({Item("a", ItemTypes::Armor, FormationSlots::Slot02, true),
                               Item("b", ItemTypes::Weapon1, FormationSlots::Slot02, true),
                               Item("c", ItemTypes::Armor, FormationSlots::Slot03, false),
                               Item("d", ItemTypes::Armor, std::nullopt, true)});
  EXPECT_EQ(S().listPlayerItems.size(), 4u);
  EXPECT_EQ(S().listPlayerItems.at("c").formationSlot, FormationSlots::Slot03);
  EXPECT_EQ(S().listPlayerItems.at("d").formationSlot, FormationSlots::None);
  const auto& gear1 = S().listPlayerHeroSlots.at(FormationSlots::Slot02).equipmentSlots;
  ASSERT_EQ(gear1.size(), 2u);
  EXPECT_EQ(gear1.at(ItemTypes::Armor).userItemId, "a");
  EXPECT_EQ(gear1.at(ItemTypes::Weapon1).configId, "cfg-b");
  EXPECT_EQ(gear1.at(ItemTypes::Weapon1).slotItemLevel, 3);
  // Each slot had the saved armour before the call. It is gone here because this writer rebuilds
  // the gear of every slot from the items, unlike UpdateHeroSlotData, which keeps it.
  for (auto slot : {FormationSlots::Slot01, FormationSlots::Slot03, FormationSlots::Slot04}) {
    EXPECT_TRUE(S().listPlayerHeroSlots.at(slot).equipmentSlots.empty());
  }
  EXPECT_TRUE(h.HasLog("Item amount: 4"));

  // One item alone replaces its entry; an item for a slot that does not exist changes no slot.
  S().listPlayerHeroSlots.erase(FormationSlots::Slot04);
  // The erase makes Slot04 a valid value with no entry, which the writer has to look up without
  // inserting one.
  loader->AssignSingleItem(Item("a", ItemTypes::Armor, FormationSlots::Slot04, true));
  EXPECT_EQ(S().listPlayerItems.size(), 4u);
  EXPECT_EQ(S().listPlayerItems.at("a").formationSlot, FormationSlots::Slot04);
  EXPECT_FALSE(S().listPlayerHeroSlots.contains(FormationSlots::Slot04));

  OrvaneTeam::OrderedMap<ItemTypes, OrvaneTeam::ItemSlotData> equip;
  equip.insert_or_assign(ItemTypes::Ring, OrvaneTeam::ItemSlotData{"r1", "ring", 7, OrvaneTeam::ItemRarities::Common});
  loader->UpdateEquipmentSlotData(0, equip);
  const auto& gear0 = S().listPlayerHeroSlots.at(FormationSlots::Slot01).equipmentSlots;
  ASSERT_EQ(gear0.size(), 1u);
  EXPECT_EQ(gear0.at(ItemTypes::Ring).configId, "ring");
  EXPECT_EQ(gear0.at(ItemTypes::Ring).slotItemLevel, 7);
}

TEST_F(AccountsWriters, TalentTreeTakesTheServersDefBonusKey) {
  UserTalentData talent;
  talent.hpTalentLevel = 2;
  talent.hpBonusRank = 99;
  // The bonus key keeps the server's spelling, the same as in GoodReplies, and its 6 lands in
  // defBonusRank.
  talent.coundefBonusRanktUp = 6;
  talent.listRankClaimedRewards.insert_or_assign(3, true);
  // Two price rows are put in beforehand to show that this writer does not touch the price list.
  S().talentTree->nextStatsPrice.resize(2);
  loader->AssignTalentTreeData(talent);
  EXPECT_EQ(S().talentTree->hpTalentLevel, 2);
  EXPECT_EQ(S().talentTree->defBonusRank, 6);
  EXPECT_EQ(S().talentTree->nextStatsPrice.size(), 2u) << "written by the callers";
  EXPECT_NE(S().talentTree->listRankclaimedRewards.TryGet(3), nullptr);
  loader->AssignTalentTreeData(std::nullopt);
  EXPECT_EQ(S().talentTree->hpTalentLevel, 2);
}

// The player's state and profile: times, the tutorial default and the default profile sent to the server.
TEST_F(AccountsWriters, RequestUserDataAndDefaultProfile) {
  UserDataWrapper user;
  user.userId = "abcd1234567890";
  // A profile that is present but has no name or avatar, which is the case that calls for the
  // defaults.
  user.profile = UserProfileWrapper{};
  PlayerDataWrapper w;
  w.lastOnlineTime = "2026-01-04T10:00:00";
  w.journeyLevel = 6;
  w.session = 3;
  user.dataStorage = w;
  loader->AssignRequestUserData(user);

  // The text carries no zone and is read as UTC.
  EXPECT_EQ(S().lastOnlineTime, engine::DateTime(2026, 1, 4, 10, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(S().JourneyLevel, 6);
  EXPECT_EQ(S().Session, 3);
  // The reply has no tutorial; the writer must supply one with an empty list rather than leave
  // either unset. Both are asserted before the next line reads them.
  ASSERT_TRUE(S().tutorial && S().tutorial->doneTutorials);
  EXPECT_TRUE(S().tutorial->doneTutorials->empty());
  EXPECT_EQ(S().profile->userId, "abcd1234567890");

  h.RunFrames(6);
  // The default name is Shiba plus up to seven characters of the user id after its first four:
  // abcd1234567890 loses abcd and gives 1234567.
  EXPECT_EQ(S().profile->displayName, "Shiba1234567");
  EXPECT_EQ(S().profile->avatarId, "Shiba");
  int names = 0, avatars = 0;
  for (const auto& request : fake->requests()) {
    names += request.url().find("/user/name") != std::string::npos;
    avatars += request.url().find("/user/avatar") != std::string::npos;
  }
  EXPECT_EQ(names, 1);
  EXPECT_EQ(avatars, 1);

  // A short user id gives what it has; a present name is not sent again.
  fake->ClearRequests();
  // With three characters there is nothing after the first four, so the name is Shiba alone.
  loader->AssignPlayerProfile("abc", UserProfileWrapper{});
  h.RunFrames(6);
  EXPECT_EQ(S().profile->displayName, "Shiba");
  UserProfileWrapper named;
  named.displayName = "Named";
  named.avatarId = "Rabbit";
  fake->ClearRequests();
  loader->AssignPlayerProfile("abcd1234567890", named);
  h.RunFrames(6);
  EXPECT_TRUE(fake->requests().empty());
  EXPECT_EQ(S().profile->displayName, "Named");

  // The name takes characters, not bytes: a non-ASCII id is never cut inside a character.
  const std::pair<const char*, const char*> ids[] = {
      {"abc\u20AC" "defghijkl", "Shibadefghij"},            // a three-byte character before the cut
      {"abcd\u00E9" "12345678", "Shiba\u00E9" "123456"},     // a two-byte character at the start of the cut
      {"abcd\U0001F600\u00E9", "Shiba\U0001F600\u00E9"},   // shorter than eleven characters
  };
  // In the first pair the euro sign is the fourth character, so it is skipped and defghij follows;
  // skipping four bytes instead would have kept part of it.
  for (const auto& [id, name] : ids) {
    S().profile->displayName.clear();
    loader->AssignPlayerProfile(id, UserProfileWrapper{});
    h.RunFrames(6);
    EXPECT_EQ(S().profile->displayName, name) << id;
  }
}

}  // namespace
