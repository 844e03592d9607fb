// The layout tool's grid and the card-deck prototype's deck, shuffle and loot bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/Harness.h"
#include "journey/Prototypes/CardsManager.h"
#include "journey/Prototypes/GridData.h"
#include "journey/Prototypes/Inventory.h"
#include "journey/Prototypes/KestromLibs.h"
#include "journey/Prototypes/PlacementSystem.h"

using namespace OrvaneTeam;

namespace {

TEST(GridFootprint, CoversWidthThenHeightFromTheCell) {
  struct Case {
    GridCell at;
    GridSize size;
    std::vector<GridCell> cells;
  };
  const Case table[] = {
      {{0, 0, 0}, {1, 1}, {{0, 0, 0}}},
      {{2, 3, 1}, {2, 1}, {{2, 3, 1}, {3, 3, 1}}},
      {{2, 3, 1}, {1, 2}, {{2, 3, 1}, {2, 4, 1}}},
      {{-1, 0, 0}, {2, 2}, {{-1, 0, 0}, {-1, 1, 0}, {0, 0, 0}, {0, 1, 0}}},
      {{0, 0, 0}, {0, 3}, {}},
  };
  for (const Case& c : table) EXPECT_EQ(CoveredCells(c.at, c.size), c.cells) << c.at.ToString();
}

TEST(GridData, PlacesOnlyOnFreeCellsAndRemovesWholeObjects) {
  engine::testing::Harness h;
  GridData grid;
  ASSERT_TRUE(grid.AddObjectAt({0, 0, 0}, {2, 2}, 5, 0));
  EXPECT_FALSE(grid.CanPlaceObejctAt({1, 1, 0}, {2, 2}));
  EXPECT_TRUE(grid.CanPlaceObejctAt({2, 0, 0}, {1, 2}));
  // Overlapping one cell: refused as a whole, nothing of it mapped.
  EXPECT_FALSE(grid.AddObjectAt({1, 1, 0}, {2, 2}, 6, 1));
  EXPECT_TRUE(h.HasLog("Dictionary already contains this cell positiojn (1, 1, 0)"));
  EXPECT_FALSE(grid.IsPositionOccupied({2, 2, 0}));
  EXPECT_EQ(grid.placedObjects.size(), 4u);
  EXPECT_EQ(grid.GetRepresentationIndex({1, 0, 0}), 0);
  EXPECT_EQ(grid.GetRepresentationIndex({5, 5, 0}), -1);
  grid.RemoveObjectAt({1, 1, 0});
  EXPECT_TRUE(grid.placedObjects.empty());
}

TEST(PlacementSystem, AMovedObjectKeepsItsOwnIndexAndCatalogueEntry) {
  engine::testing::Harness h;
  auto* tool = engine::GameObject::Create("Layout")->AddComponent<PlacementSystem>();
  tool->database = {{0, {1, 1}, ""}, {7, {2, 1}, ""}};
  ASSERT_TRUE(tool->furnitureData.AddObjectAt({0, 0, 0}, {2, 1}, 7, 0));
  ASSERT_TRUE(tool->furnitureData.AddObjectAt({0, 2, 0}, {2, 1}, 7, 1));
  EXPECT_FALSE(tool->CheckPlacementValidity({1, 2, 0}, 1));
  EXPECT_TRUE(tool->CheckPlacementValidity({4, 4, 0}, 1));
  EXPECT_FALSE(tool->CheckPlacementValidity({4, 4, 0}, -1));
  ASSERT_TRUE(tool->MoveObject({1, 0, 0}, {4, 4, 0}));
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({5, 4, 0}), 0);
  EXPECT_FALSE(tool->furnitureData.IsPositionOccupied({0, 0, 0}));
  // Onto the other object: refused, and the moving one stays where it was.
  EXPECT_FALSE(tool->MoveObject({4, 4, 0}, {1, 2, 0}));
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({4, 4, 0}), 0);
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({1, 2, 0}), 1);
  EXPECT_EQ(PlacementSystem::CellOf(PlacementSystem::CellCentre({3, 5, 0})), (GridCell{3, 5, 0}));
}

TEST(PlacementSystem, EnemiesTakeDistinctMarkersAndTooFewMarkersAreReported) {
  engine::testing::Harness h;
  auto* tool = engine::GameObject::Create("Layout")->AddComponent<PlacementSystem>();
  for (int i = 0; i < 2; ++i) {
    auto* marker = engine::GameObject::Create("Marker");
    marker->transform().SetPosition({static_cast<float>(i) * 3, 0, 1});
    tool->PlaceEnemy.emplace_back(&marker->transform());
  }
  for (int i = 0; i < 3; ++i) {
    auto* enemy = engine::GameObject::Create("Enemy");
    enemy->SetActive(false);
    tool->EnemyPrefab.emplace_back(enemy);
  }
  tool->StartPlacement(ObjectType::Enemy);
  EXPECT_TRUE(tool->EnemyPrefab[0]->activeSelf());
  EXPECT_TRUE(tool->EnemyPrefab[1]->activeSelf());
  EXPECT_FALSE(tool->EnemyPrefab[2]->activeSelf());
  EXPECT_NE(tool->EnemyPrefab[0]->transform().position().x, tool->EnemyPrefab[1]->transform().position().x);
  EXPECT_TRUE(h.HasLog("Không đủ vị trí để spawn tất cả enemy!"));
}

TEST(KestromLibs, ShuffleKeepsTheCardsAndReachesEveryOrder) {
  engine::testing::Harness h;
  std::map<std::vector<int>, int> orders;
  for (uint32_t seed = 0; seed < 600; ++seed) {
    engine::Random::InitState(seed);
    std::vector<int> list{1, 2, 3};
    KestromLibs::Shuffle(list);
    ++orders[list];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (auto& [order, count] : orders) {
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{1, 2, 3}.begin()));
    EXPECT_GT(count, 60);
  }
}

TEST(CardsManager, DrawsFourAtATimeAndReshufflesWhenLow) {
  engine::testing::Harness h;
  auto* deck = engine::GameObject::Create("Deck")->AddComponent<CardsManager>();
  deck->startDeck = {CardsList::NORMAL_PUNCH, CardsList::THROW_STONE, CardsList::THROW_BOMB, CardsList::DASH_LANCE,
                     CardsList::CAKE_HEAL, CardsList::BIGGER_CAKE_HEAL, CardsList::BIGGEST_CAKE_HEAL};
  h.RunFrames(1);
  ASSERT_EQ(deck->playerCurrentUndrawnCardIDs.size(), 7u);
  EXPECT_EQ(deck->DrawCards().size(), 4u);
  EXPECT_EQ(deck->playerCurrentUndrawnCardIDs.size(), 3u);
  EXPECT_EQ(deck->DrawCards().size(), 4u) << "three left: reshuffled first";
  EXPECT_EQ(deck->playerCurrentDrawnCardIDs.size(), 4u);
  deck->RemoveCard(CardsList::THROW_BOMB);
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 6u);
  EXPECT_TRUE(deck->playerCurrentDrawnCardIDs.empty());
  deck->deckMaximunCardsCount = 6;
  EXPECT_TRUE(deck->MoveToReserve(CardsList::CAKE_HEAL));
  EXPECT_TRUE(deck->MoveToDeck(CardsList::CAKE_HEAL));
  deck->playerCurrentReservedCardIDs.push_back(CardsList::THROW_BOMB);
  EXPECT_FALSE(deck->MoveToDeck(CardsList::THROW_BOMB)) << "the deck is full";
  deck->OnResetRun();
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 7u);
  EXPECT_TRUE(deck->playerCurrentReservedCardIDs.empty());
}

TEST(Inventory, AddsToTheSameLootAndFallsBackToTheFirstData) {
  engine::testing::Harness h;
  auto* bag = engine::GameObject::Create("Bag")->AddComponent<Inventory>();
  bag->AddLoot({LootsID::ANIMATED_BONE, 2});
  bag->AddLoot({LootsID::MANA_CRYSTAL, 1});
  bag->AddLoot({LootsID::ANIMATED_BONE, 3});
  ASSERT_EQ(bag->loots.size(), 2u);
  EXPECT_EQ(bag->loots[0].amount, 5);
  EXPECT_EQ(bag->GetLootDataByID(LootsID::MANA_CRYSTAL), nullptr);
  bag->lootsDataLibrary = {{LootsID::PEAR_SLIME_JUICE, "Juice", "", std::nullopt},
                           {LootsID::MANA_CRYSTAL, "Crystal", "", std::nullopt}};
  EXPECT_EQ(bag->GetLootDataByID(LootsID::MANA_CRYSTAL)->name, "Crystal");
  EXPECT_EQ(bag->GetLootDataByID(LootsID::ANIMATED_BONE)->name, "Juice");
}

}  // namespace
