// The landscape's pictures on sprite renderers and the icon service's gear icon preload.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/EquipmentContainer.h"
#include "items/ItemExt.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "journey/Rooms/EnvironmentRendererTexture.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey_fixture.h"

using namespace OrvaneTeam;
using journeytest::JourneyFixture;

namespace {

// Counts whole-message matches, so a longer message that merely contains the text is not counted.
size_t CountLogs(const engine::testing::Harness& h, const std::string& message) {
  size_t n = 0;
  for (const auto& line : h.logs())
    if (line.message == message) ++n;
  return n;
}

// Each row builds a ground whose renderer starts with the sprite "Old", enables it and checks
// which sprite it ends up with. The entries cover Village, Port and Desert, so Lake is the
// landscape that finds none and must leave "Old" in place.
TEST(LandscapePicture, TheRunsLandscapeChoosesTheSprite) {
  struct Case {
    const char* what;
    std::optional<EnvironmentType> driverLandscape;  // none: no run driver in the scene
    bool rendererOnOtherObject;
    const char* expectedSprite;
    // Null means that no missing-sprite error may be logged.
    const char* expectedLog;
  };
  const Case cases[] = {
      {"entry of the run's landscape", EnvironmentType::Desert, false, "Sand", nullptr},
      {"landscape without an entry keeps the picture", EnvironmentType::Lake, false, "Old",
       "Missing sprite environment of Lake in Ground"},
      {"no run driver yet reads the default landscape", std::nullopt, false, "Grass", nullptr},
      {"a renderer given by reference is used", EnvironmentType::Port, true, "Harbour", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness for each row, so the check for absent errors sees no log from an earlier row
    // and the row without a driver meets no leftover one.
    engine::testing::Harness h;
    if (c.driverLandscape)
      engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>()->_environmentType =
          *c.driverLandscape;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    // Stays inactive while the picture gets its entries and renderer, because enabling is the
    // moment it reads them.
    ground->SetActive(false);
    engine::GameObject* holder = c.rendererOnOtherObject ? engine::GameObject::Create("Elsewhere") : ground;
    auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite{"Old", 1, 1});
    auto* picture = ground->AddComponent<EnvironmentRendererTexture>();
    picture->environmentObjects = {{EnvironmentType::Village, {"Grass", 2, 2}},
                                   {EnvironmentType::Port, {"Harbour", 2, 2}},
                                   {EnvironmentType::Desert, {"Sand", 2, 2}}};
    // In the other rows the reference stays unset and the picture has to find the renderer on its
    // own object; the pointer check after enabling covers both ways.
    if (c.rendererOnOtherObject) picture->spriteRenderer = renderer;

    ground->SetActive(true);
    EXPECT_EQ(picture->spriteRenderer.get(), renderer);
    EXPECT_EQ(renderer->spriteName(), c.expectedSprite);
    if (c.expectedLog)
      EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, c.expectedLog));
    else
      EXPECT_FALSE(h.HasLog("Missing sprite environment"));
  }
}

// The driver's starting landscape is Village, hence "Grass" first. The change to Lake is made
// while the ground is inactive, so it is the second enable that has to bring "Water".
TEST(LandscapePicture, EachEnableReadsTheLandscapeAgain) {
  engine::testing::Harness h;
  auto* driver = engine::GameObject::Create("EventsManager")->AddComponent<EventsManager>();
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  auto* renderer = ground->AddComponent<engine::SpriteRenderer>();
  ground->SetActive(false);
  auto* picture = ground->AddComponent<EnvironmentRendererTexture>();
  picture->environmentObjects = {{EnvironmentType::Village, {"Grass", 2, 2}}, {EnvironmentType::Lake, {"Water", 2, 2}}};
  ground->SetActive(true);
  EXPECT_EQ(renderer->spriteName(), "Grass");
  ground->SetActive(false);
  driver->_environmentType = EnvironmentType::Lake;
  ground->SetActive(true);
  EXPECT_EQ(renderer->spriteName(), "Water");
}

// The backdrop copies of a run carry the landscape picture on their ground, drawn by the ground's own renderer.
TEST_F(JourneyFixture, BackdropGroundsShowTheLandscapePicture) {
  // A run without days still builds both backdrop rooms, which is all this test needs.
  StartRun({});
  RoomsManager& rooms = *RoomsManager::GetInstance();
  ASSERT_TRUE(rooms.currentRoom && rooms.nextRoom);
  for (engine::GameObject* room : {rooms.currentRoom.get(), rooms.nextRoom.get()}) {
    auto* picture = room->GetComponentInChildren<EnvironmentRendererTexture>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->gameObject().name(), "Ground");
    // The reference must be the renderer on the same object as the picture, not one found
    // elsewhere in the room.
    EXPECT_EQ(picture->spriteRenderer.get(), picture->GetComponent<engine::SpriteRenderer>());
  }
}

PlayerItemData Owned(const std::string& userItemId, const std::string& itemId, ItemRarities rarity) {
  PlayerItemData item;
  item.userItemId = userItemId;
  item.ItemId = itemId;
  item.rarity = rarity;
  return item;
}

// The service's first frame preloads the owned gear's icons into the game-wide cache.
TEST(GearIconPreload, OwnedGearIconsAreCachedOnTheFirstFrame) {
  engine::testing::Harness h;
  auto catalogue = std::make_shared<EquipmentContainer>();
  // One ring with three icons by rarity; the Epic one names a sprite that cannot be loaded, which
  // gives the failure case.
  EquipmentConfig ring;
  ring.EquipmentData.Id = "gear_ring_01";
  ring.EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Common, "Gear_Ring_01_Common");
  ring.EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Uncommon, "Gear_Ring_01_Uncommon");
  ring.EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Epic, "No_Such_Sprite");
  catalogue->ListEquipmentConfigs = {ring};

  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  // Five owned items reduce to four cache keys, since u2 and u3 share item and rarity. Of these,
  // one is cached already, one loads, and two fail.
  auto& items = PlayerData::storageData->listPlayerItems;
  for (const PlayerItemData& item :
       {Owned("u1", "gear_ring_01", ItemRarities::Common), Owned("u2", "gear_ring_01", ItemRarities::Uncommon),
        Owned("u3", "gear_ring_01", ItemRarities::Uncommon), Owned("u4", "gear_ring_01", ItemRarities::Epic),
        Owned("u5", "gear_none", ItemRarities::Rare)})
    items.insert_or_assign(item.userItemId, item);
  // Already cached: left as it is, not loaded again.
  GameData::cachedGearSprites.insert_or_assign("gear_ring_01_Common", engine::Sprite{"Cached", 1, 1});

  auto* icons = engine::GameObject::Create("Icons")->AddComponent<RewardIconManager>();
  // Set after AddComponent but before a frame has run, which is early enough because the preload
  // waits for the first frame.
  icons->equipmentContainer = catalogue;
  ASSERT_TRUE(h.RunUntil([] { return GameData::cachedGearSprites.TryGet("gear_ring_01_Uncommon") != nullptr; }, 2.0));
  // The wait above ends as soon as the Uncommon icon is there; the extra frames give the failing
  // loads time to finish and log.
  h.RunFrames(10);

  EXPECT_EQ(GameData::cachedGearSprites.TryGet("gear_ring_01_Common")->name, "Cached");
  EXPECT_EQ(GameData::cachedGearSprites.TryGet("gear_ring_01_Uncommon")->name, "Gear_Ring_01_Uncommon");
  EXPECT_FALSE(GameData::cachedGearSprites.TryGet("gear_ring_01_Epic")) << "a failed load is not kept";
  EXPECT_FALSE(GameData::cachedGearSprites.TryGet("gear_none_Rare"));
  // The preset Common entry and the loaded Uncommon one. The size covers the whole static cache,
  // so an entry under an unexpected key would show here too.
  EXPECT_EQ(GameData::cachedGearSprites.size(), 2u);
  // The sprite that does not load and the item outside the catalogue.
  EXPECT_EQ(CountLogs(h, "Failed to load sprite from AssetReference."), 2u);
}

// Without a catalogue given, the service reads the content's one.
TEST(GearIconPreload, TheContentCatalogueServesWhenNoneIsGiven) {
  engine::testing::Harness h;
  // A new save record with no gear added, since this test is about the catalogue alone.
  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  auto* icons = engine::GameObject::Create("Icons")->AddComponent<RewardIconManager>();
  h.RunFrames(1);
  // Stops the test before the next line would follow a null pointer.
  ASSERT_TRUE(icons->equipmentContainer);
  EXPECT_FALSE(icons->equipmentContainer->ListEquipmentConfigs.empty());
}

}  // namespace
