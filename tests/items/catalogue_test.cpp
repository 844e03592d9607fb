// The gear catalogue, the gear icon cache and the item system's place in the start-up.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "backend/Auth/IAuthProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Task.h"
#include "foundation/Config/GameData.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "foundation/Pool/ObjectPool.h"
#include "items/EquipmentContainer.h"
#include "items/ItemExt.h"
#include "items/ItemSystem.h"

using namespace OrvaneTeam;

namespace {

EquipmentConfig Entry(const std::string& id, const std::string& name) {
  EquipmentConfig config;
  config.EquipmentData.Id = id;
  config.EquipmentData.Name = name;
  return config;
}

// Runs the icon load to its end on the virtual clock.
std::optional<engine::Sprite> LoadIcon(engine::testing::Harness& h, const std::string& id, ItemRarities rarity) {
  engine::Task<std::optional<engine::Sprite>> task = ItemExt::LoadGearIcon(id, rarity);
  task.Start();
  EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 1.0));
  return task.Result();
}

TEST(GearCatalogue, LookupByIdAndTheSampleContent) {
  EquipmentContainer container;
  container.ListEquipmentConfigs = {Entry("a", "first"), Entry("b", "other"), Entry("a", "second")};
  ASSERT_NE(container.GetQuipmentConfigById("a"), nullptr);
  EXPECT_EQ(container.GetQuipmentConfigById("a")->EquipmentData.Name, "first");
  EXPECT_EQ(container.GetQuipmentConfigById("b"), &container.ListEquipmentConfigs[1]);
  EXPECT_EQ(container.GetQuipmentConfigById("A"), nullptr);
  EXPECT_EQ(container.GetQuipmentConfigById(""), nullptr);

  // Every gear item the device can make has a catalogue entry with an icon at every rarity, named by the
  // rarity's member name in iconEquipDict and the catalogue's own vocabulary in DictIcon.
  engine::testing::Harness h;
  const auto sample = EquipmentContainer::ReadFromContent();
  ASSERT_TRUE(sample);
  auto* system = engine::GameObject::Create("Items")->AddComponent<ItemSystem>();
  ASSERT_FALSE(system->gameItemConfig.itemConfigs.empty());
  for (const auto& [key, data] : system->gameItemConfig.itemConfigs) {
    SCOPED_TRACE(data.ItemId);
    const EquipmentConfig* config = sample->GetQuipmentConfigById(data.ItemId);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->EquipmentData.itemType, data.itemType);
    EXPECT_EQ(config->EquipmentData.iconEquipDict.size(), 5u);
    EXPECT_EQ(config->EquipmentData.DictIcon.size(), 5u);
    EXPECT_TRUE(config->EquipmentData.DictIcon.TryGet(EquipmentRarity::UnCommon));
    for (ItemRarities rarity : {ItemRarities::Common, ItemRarities::Uncommon, ItemRarities::Rare, ItemRarities::Epic,
                                ItemRarities::Legendary}) {
      EXPECT_TRUE(config->EquipmentData.iconEquipDict.TryGet(rarity)) << engine::EnumToString(rarity);
    }
  }
}

TEST(GearIconCache, KeyedByIdAndRarityFilledOnDemandAndFailuresNotKept) {
  engine::testing::Harness h;
  EXPECT_EQ(ItemExt::GearIconKey("gear_ring_01", ItemRarities::Uncommon), "gear_ring_01_Uncommon");
  EXPECT_FALSE(LoadIcon(h, "gear_ring_01", ItemRarities::Common));  // no item system: no catalogue

  auto* system = engine::GameObject::Create("Items")->AddComponent<ItemSystem>();
  EquipmentConfig ring = Entry("gear_ring_01", "Copper Ring");
  ring.EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Common, "Gear_Ring_01_Common");
  ring.EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Epic, "No_Such_Sprite");
  system->equipmentContainer.ListEquipmentConfigs = {ring};

  const auto icon = LoadIcon(h, "gear_ring_01", ItemRarities::Common);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name, "Gear_Ring_01_Common");
  ASSERT_TRUE(GameData::cachedGearSprites.TryGet("gear_ring_01_Common"));
  EXPECT_EQ(*GameData::cachedGearSprites.TryGet("gear_ring_01_Common"), *icon);

  // A second item of the same id and rarity is served from the cache, whatever the catalogue says now.
  system->equipmentContainer.ListEquipmentConfigs.clear();
  const auto again = LoadIcon(h, "gear_ring_01", ItemRarities::Common);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *icon);
  EXPECT_EQ(GameData::cachedGearSprites.size(), 1u);

  // A sprite that does not load, a rarity without an icon and an unknown id give none and cache nothing.
  system->equipmentContainer.ListEquipmentConfigs = {ring};
  struct Case {
    const char* id;
    ItemRarities rarity;
  };
  for (const Case& c : {Case{"gear_ring_01", ItemRarities::Epic}, Case{"gear_ring_01", ItemRarities::Rare},
                        Case{"gear_none", ItemRarities::Common}}) {
    SCOPED_TRACE(ItemExt::GearIconKey(c.id, c.rarity));
    EXPECT_FALSE(LoadIcon(h, c.id, c.rarity));
    EXPECT_FALSE(GameData::cachedGearSprites.TryGet(ItemExt::GearIconKey(c.id, c.rarity)));
  }
  // Once the sprite exists under the icon's key, the next request loads and keeps it.
  system->equipmentContainer.ListEquipmentConfigs[0].EquipmentData.iconEquipDict.insert_or_assign(ItemRarities::Epic,
                                                                                                   "Gear_Ring_01_Epic");
  EXPECT_TRUE(LoadIcon(h, "gear_ring_01", ItemRarities::Epic));
  EXPECT_TRUE(GameData::cachedGearSprites.TryGet("gear_ring_01_Epic"));
}

// The item system on the start-up object hears the data-loaded notice and reads the gear catalogue then.
TEST(ItemSystemStartUp, TheStartUpTellsTheItemSystemWhichReadsTheCatalogue) {
  engine::testing::Harness h;
  engine::SceneManager::Register("Home", [](engine::Scene&) {});
  auto* root = engine::GameObject::Create("StartUp");
  root->AddComponent<AuthContext>()->authProviderType = Tessmor::AuthProviderType::None;
  auto* main = root->AddComponent<MainContext>();
  root->AddComponent<ObjectPool>();
  auto* system = root->AddComponent<ItemSystem>();
  main->InitContext();
  EXPECT_TRUE(system->equipmentContainer.ListEquipmentConfigs.empty());

  main->StartGame();
  // The new player state's first write is a real file write: each frame waits for it to finish.
  ASSERT_TRUE(h.RunUntil(
      [] {
        PlayerDataStorage::WaitForWrites();
        return MainContext::loadedData();
      },
      6.0));
  EXPECT_FALSE(system->equipmentContainer.ListEquipmentConfigs.empty());
  const auto icon = LoadIcon(h, "gear_weapon1_01", ItemRarities::Legendary);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name, "Gear_Weapon1_01_Legendary");
}

}  // namespace
