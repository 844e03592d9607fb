// The reward popup: tiles for each record kind, the local credit tables, the callback of one opening and the
// reveal in real time.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "items/CurrencyExt.h"
#include "items/ItemSystem.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/ServerItem.h"
#include "templates/HubTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"

using namespace OrvaneTeam;

namespace {

// Builds a record field by field. Leaving out the last argument keeps the record's rarity unset,
// which is a different input from an explicit ItemRarities::None; the frame test feeds both.
ServerItem Item(ServerItemType type, const char* configId, int amount, std::optional<ItemRarities> rarity = {}) {
  ServerItem item;
  item.type = type;
  item.configId = configId;
  item.amount = amount;
  item.rarity = rarity;
  return item;
}

// A snapshot of the counters that a credit may move. It is filled by position in Now(), in the
// case table and in the delta, so inserting or reordering a field means changing all three
// together: the int fields would swap without a compile error.
struct Totals {
  int coin, gem, hammer, meat, energy, treasure, forge, creepy, rareItemChest, rareHeroChest;
  std::size_t gear;
  // Compares the fields one by one, so a credit that lands in the wrong counter fails as surely as
  // one that does not happen. An expected value written as {} is all zeros and demands that
  // nothing moved.
  bool operator==(const Totals&) const = default;
};

struct RewardPopup : ::testing::Test {
  engine::testing::Harness h;
  HUDSystem* hud = nullptr;
  EnergyManager* energy = nullptr;
  // googletest builds a new fixture object for each test, so both event counts start at zero.
  int currencyEvents = 0;
  int energyEvents = 0;

  // The save has to exist before the energy manager is handed it, and the templates are registered
  // before the HUD is created. Energy starts at 10, so a credit shows up as a difference from a
  // value that is not zero.
  void SetUp() override {
    RegisterUiShellTemplates();
    RegisterHubTemplates();
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData->Energy = 10;
    energy = engine::GameObject::Create("EnergyManager")->AddComponent<EnergyManager>();
    // The manager and PlayerData share one save object. Energy credited through the manager is
    // therefore visible to Now(), which reads it from PlayerData.
    energy->storageData = PlayerData::storageData;
    energy->OnEnergyChanged += [this] { ++energyEvents; };
    CurrencyExt::onCurrencyChanged += [this] { ++currencyEvents; };
    hud = CreateHud();
  }

  // Copies the values out, so a snapshot taken before a credit stays as it was. The initialisers
  // follow the declaration order of Totals.
  Totals Now() const {
    auto& s = *PlayerData::storageData;
    return {CurrencyExt::Amount(CurrencyId::coin),     CurrencyExt::Amount(CurrencyId::gem),
            CurrencyExt::Amount(CurrencyId::hammer),   CurrencyExt::Amount(CurrencyId::meat),
            s.Energy,
            s.dungeon->GetMode(DungeonType::Treasure).numberTicket,
            s.dungeon->GetMode(DungeonType::Forge).numberTicket,
            s.dungeon->GetMode(DungeonType::Creepy).numberTicket,
            s.shop->GetChestCount(ChestID::item_rare_chest),
            s.shop->GetChestCount(ChestID::character_rare_chest),
            s.listPlayerItems.size()};
  }

  // Uses EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
  // value. Callers therefore repeat the null check with ASSERT before they dereference the panel.
  ShopRewardPanel* Open() {
    ShopRewardPanel* panel = ShopRewardPanel::Open();
    EXPECT_NE(panel, nullptr);
    return panel;
  }

  // The live tiles, in order (the template is hidden and not counted).
  std::vector<ShopRewardInfoUI*> Tiles(ShopRewardPanel& panel) {
    // Takes the tile component from the object of each canvas group and skips empty entries, so
    // the size counts tiles and not slots. The pointers hold for the current list; fetch them
    // again after another Show call, which replaces the tiles.
    std::vector<ShopRewardInfoUI*> tiles;
    for (auto& group : panel.cgList)
      if (group) tiles.push_back(group->GetComponent<ShopRewardInfoUI>());
    return tiles;
  }
  bool ConfirmShown(ShopRewardPanel& panel) { return panel.confirmBtn->gameObject().activeSelf(); }
};

// Sends every reward type through the crediting entry point by itself and compares the change in
// all counters with the expected row. The panel is reused, so finding one tile each time also
// shows that the previous tile was dropped.
TEST_F(RewardPopup, RewardInfoCreditTable) {
  // The delta follows the field order of Totals. For DungeonForgeTicket with amount 2, the 2
  // stands in the seventh place, which is forge.
  struct Case {
    RewardType type;
    int amount;
    Totals delta;
  };
  const Case cases[] = {
      {RewardType::Gold, 7, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {RewardType::Gem, 5, {0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {RewardType::Hammer, 3, {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
      {RewardType::Meat, 2, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
      {RewardType::DungeonTreasureTicket, 1, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {RewardType::DungeonForgeTicket, 2, {0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
      {RewardType::DungeonCreepyTicket, 3, {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
      {RewardType::ChestEquipmentRare, 4, {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0}},
      {RewardType::ChestCharacterRare, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      // Shown only.
      {RewardType::Energy, 9, {}},
      {RewardType::MaxEnergy, 9, {}},
      {RewardType::GuildPoint, 9, {}},
      {RewardType::red_stone, 9, {}},
      {RewardType::Atk, 9, {}},
  };
  ShopRewardPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  for (const Case& c : cases) {
    // All rows fail on the same lines, so the trace names the type that was being tried.
    SCOPED_TRACE(engine::EnumToString(c.type));
    // Taken anew for each row because credits pile up: when the Hammer row starts, the Gold and
    // Gem rows have already added 7 coins and 5 gems.
    const Totals before = Now();
    panel->ShowAndEarnRewards(std::vector<RewardInfo>{{c.type, c.amount}});
    const Totals after = Now();
    const Totals delta{after.coin - before.coin,
                       after.gem - before.gem,
                       after.hammer - before.hammer,
                       after.meat - before.meat,
                       after.energy - before.energy,
                       after.treasure - before.treasure,
                       after.forge - before.forge,
                       after.creepy - before.creepy,
                       after.rareItemChest - before.rareItemChest,
                       after.rareHeroChest - before.rareHeroChest,
                       after.gear - before.gear};
    EXPECT_EQ(delta, c.delta);
    // Stops the test here if the count is off, since the next lines index the first tile.
    ASSERT_EQ(Tiles(*panel).size(), 1u);
    EXPECT_EQ(Tiles(*panel)[0]->_amountTxt->text(), "x" + std::to_string(c.amount));
    // A reward given as type and amount brings no rarity, so its tile has no frame.
    EXPECT_FALSE(Tiles(*panel)[0]->_bgRarity->gameObject().activeSelf());
  }
  // The display-only entry point credits nothing.
  const Totals before = Now();
  panel->ShowRewards(std::vector<RewardInfo>{{RewardType::Gold, 50}, {RewardType::Gem, 50}});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Tiles(*panel).size(), 2u);
}

// Mixes known names, unknown names, a zero amount and display-only kinds in one list, so it also
// shows that an unknown entry does not stop the ones after it from being credited.
TEST_F(RewardPopup, ServerItemCreditTableWithUnknownNamesAndZeroCurrency) {
  auto* items = engine::GameObject::Create("Items")->AddComponent<ItemSystem>();
  items->OnLoaded();
  ShopRewardPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const Totals before = Now();
  const std::vector<ServerItem> rewards = {
      Item(ServerItemType::currency, "gem", 30),
      Item(ServerItemType::currency, "coin", 0),          // no tile, nothing credited
      Item(ServerItemType::currency, "diamond", 40),      // unknown: shown, nothing credited
      Item(ServerItemType::energy, "energy", 6),          // credited, with the energy change event
      Item(ServerItemType::chest, "character_rare_chest", 2),
      Item(ServerItemType::chest, "golden_chest", 2),     // unknown
      Item(ServerItemType::ticket, "Forge", 1),
      Item(ServerItemType::ticket, "Volcano", 1),         // unknown
      Item(ServerItemType::equipment, "gear_ring_01", 1, ItemRarities::Legendary),
      Item(ServerItemType::stone, "red_stone", 5),        // shown only
      Item(ServerItemType::universalHeroShard, "", 5),    // shown only
  };
  panel->ShowAndEarnRewards(rewards, nullptr);
  const Totals after = Now();
  EXPECT_EQ(after.gem - before.gem, 30);
  // The zero coin entry and the unknown "diamond" must both leave the coins alone.
  EXPECT_EQ(after.coin, before.coin);
  EXPECT_EQ(after.energy - before.energy, 6);
  // Six energy arrive as one credit, so there is one event and not six.
  EXPECT_EQ(energyEvents, 1);
  EXPECT_EQ(after.rareHeroChest - before.rareHeroChest, 2);
  EXPECT_EQ(after.rareItemChest, before.rareItemChest);
  EXPECT_EQ(after.forge - before.forge, 1);
  EXPECT_EQ(after.treasure, before.treasure);
  // Has to hold before the next line, which reads the first owned entry.
  ASSERT_EQ(after.gear - before.gear, 1u);
  // The record says Legendary, yet the entry added locally is Common. Copying the record's rarity
  // into the local list would fail here.
  EXPECT_EQ(PlayerData::storageData->listPlayerItems.begin()->second.rarity, ItemRarities::Common);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"diamond\" names no CurrencyId"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"golden_chest\" names no ChestID"));
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"Volcano\" names no DungeonType"));
  // One change event per currency entry (the zero one included), none for anything else.
  EXPECT_EQ(currencyEvents, 2);
  // Eleven records give ten tiles: the zero coin drops out, while the three unknown names keep
  // theirs.
  EXPECT_EQ(Tiles(*panel).size(), rewards.size() - 1);

  // The display-only entry point tiles the zero entry too.
  panel->ShowRewards(rewards);
  EXPECT_EQ(Tiles(*panel).size(), rewards.size());
  EXPECT_EQ(Now().gem, after.gem);
}

TEST_F(RewardPopup, TileFramesFollowTheRecordKind) {
  ShopRewardPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Folds visibility and picture into one string, so a stale picture on a hidden frame cannot pass
  // for a shown one.
  auto frameOf = [](ShopRewardInfoUI* tile) {
    return tile->_bgRarity->gameObject().activeSelf() ? tile->_bgRarity->spriteName() : std::string("hidden");
  };
  // An explicit None and an unset rarity must both hide the frame, while a chest record with a
  // rarity gets the frame of that rarity.
  panel->ShowRewards(std::vector<ServerItem>{Item(ServerItemType::chest, "item_rare_chest", 1, ItemRarities::Legendary),
                                             Item(ServerItemType::currency, "gem", 1, ItemRarities::None),
                                             Item(ServerItemType::currency, "gem", 1)});
  auto tiles = Tiles(*panel);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(frameOf(tiles[0]), "Frame_Legendary");
  EXPECT_EQ(frameOf(tiles[1]), "hidden");
  EXPECT_EQ(frameOf(tiles[2]), "hidden");

  const engine::Sprite picture{"Hero_Cat", 64, 64};
  // The rarity travels as a plain int here, hence the cast. A value of -1 means no frame.
  panel->ShowRewards(std::vector<SpriteInt>{SpriteInt(picture, 3, static_cast<int>(ItemRarities::Epic)),
                                            SpriteInt(picture, 2, -1),                    // coins of a chest
                                            SpriteInt(picture, 1, ShardType::Character)}); // rarity 0: Common
  tiles = Tiles(*panel);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(frameOf(tiles[0]), "Frame_Epic");
  EXPECT_EQ(tiles[0]->_icon->spriteName(), "Hero_Cat");
  EXPECT_EQ(tiles[0]->_amountTxt->text(), "x3");
  EXPECT_EQ(frameOf(tiles[1]), "hidden");
  EXPECT_EQ(frameOf(tiles[2]), "Frame_Common");
  SpriteInt character(picture, 1, ShardType::Character);
  character.rarity = -1;
  // Tile 1 had its frame hidden just before. Giving it a picture that belongs to no rarity shows
  // two things at once: Show turns the frame on for the hero card, and it leaves the picture
  // alone.
  tiles[1]->_bgRarity->SetSprite(engine::Sprite{"Kept", 1, 1});
  tiles[1]->Show(character);
  EXPECT_EQ(frameOf(tiles[1]), "Kept");  // a hero card keeps the frame picture it has
}

TEST_F(RewardPopup, TheCallbackBelongsToItsOpening) {
  int calls = 0;
  ShopRewardPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->ShowAndEarnRewards(std::vector<ServerItem>{Item(ServerItemType::currency, "gem", 1)}, [&] { ++calls; });
  // Confirm appears when the reveal has ended; one second covers the wait and the fade of a single
  // tile.
  h.RunFor(1.0);
  ASSERT_TRUE(ConfirmShown(*panel));
  panel->confirmBtn->onClick().Invoke();
  EXPECT_EQ(calls, 1);
  // Confirming closes the popup as well as running the callback.
  EXPECT_EQ(hud->GetActivePanel<ShopRewardPanel>(), nullptr);

  // A later opening through another entry point runs no callback on confirm.
  panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->ShowRewards(std::vector<RewardInfo>{{RewardType::Gem, 1}});
  h.RunFor(1.0);
  // The count must stay at 1. A callback left over from the first opening would raise it to 2.
  panel->ConfirmBtnPressed();
  EXPECT_EQ(calls, 1);
}

TEST_F(RewardPopup, RevealRunsInRealTimeAndEndsWithConfirm) {
  ShopRewardPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  // With the scale at zero, a reveal driven by scaled time would stand still, so any progress
  // below comes from real time.
  engine::Time::SetTimeScale(0.0f);
  panel->ShowRewards(std::vector<RewardInfo>{{RewardType::Gold, 1}, {RewardType::Gem, 2}});
  EXPECT_FALSE(ConfirmShown(*panel));
  // A copy of the list, not a reference: it keeps handles to the first opening's tiles after the
  // panel has rebuilt its own list, which the check further down needs.
  auto groups = panel->cgList;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->alpha(), 0.0f);
  // Still inside the wait before the first tile. The next step brings the total to 0.65 seconds,
  // when the first tile has begun and the second has not.
  h.RunFor(0.45);
  EXPECT_EQ(groups[0]->alpha(), 0.0f);
  h.RunFor(0.2);  // first tile fading from 0.5
  EXPECT_GE(groups[0]->alpha(), 0.5f);
  EXPECT_EQ(groups[1]->alpha(), 0.0f);
  EXPECT_FALSE(ConfirmShown(*panel));
  ASSERT_TRUE(h.RunUntil([&] { return ConfirmShown(*panel); }, 2.0));
  EXPECT_EQ(groups[0]->alpha(), 1.0f);
  EXPECT_EQ(groups[1]->alpha(), 1.0f);

  // Opened again while visible: the confirm button keeps its state until the new reveal ends, over new tiles.
  panel->ShowRewards(std::vector<RewardInfo>{{RewardType::Meat, 1}});
  EXPECT_TRUE(ConfirmShown(*panel));
  h.RunFrames(2);
  // The handles from the first opening no longer refer to live tiles.
  EXPECT_FALSE(groups[0]);
  ASSERT_EQ(panel->cgList.size(), 1u);
  ASSERT_TRUE(h.RunUntil([&] { return panel->cgList[0]->alpha() == 1.0f; }, 2.0));

  // An empty list shows confirm after the wait; hiding and showing again hides it until then.
  hud->Hide<ShopRewardPanel>();
  panel = Open();
  ASSERT_NE(panel, nullptr);
  // No rewards have been passed yet, so it is the opening itself that hides the button.
  EXPECT_FALSE(ConfirmShown(*panel));
  panel->ShowRewards(std::vector<SpriteInt>{});
  h.RunFor(0.45);
  EXPECT_FALSE(ConfirmShown(*panel));
  // Brackets the wait: the button is hidden at 0.45 seconds and shown at 0.55.
  h.RunFor(0.1);
  EXPECT_TRUE(ConfirmShown(*panel));
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
