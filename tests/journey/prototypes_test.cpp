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
#include "combat/CardBattle/BaseSkillCard.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include <functional>
#include "engine/ui/Button.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Prototypes/DraggableObject.h"
#include "journey/Prototypes/InputGrid.h"
#include "journey/Prototypes/PrototypeScenes.h"

using namespace OrvaneTeam;

namespace {

TEST(GridFootprint, CoversWidthThenHeightFromTheCell) {
  struct Case {
    GridCell at;
    GridSize size;
    std::vector<GridCell> cells;
  };
  // The vectors are compared in order, so the table also fixes the walk: the outer step is x, the
  // inner one y, and z is carried over unchanged. A 2 by 2 footprint from (-1, 0) gives (-1, 0),
  // (-1, 1), (0, 0), (0, 1). A zero width covers nothing.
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
  // Covers x 0 to 1 and y 0 to 1, four cells. 5 is the object's ID and 0 its representation index,
  // the value the lookups below return.
  ASSERT_TRUE(grid.AddObjectAt({0, 0, 0}, {2, 2}, 5, 0));
  EXPECT_FALSE(grid.CanPlaceObejctAt({1, 1, 0}, {2, 2}));
  // Covers (2, 0) and (2, 1), directly beside the object: touching is allowed, sharing a cell is
  // not.
  EXPECT_TRUE(grid.CanPlaceObejctAt({2, 0, 0}, {1, 2}));
  // Overlapping one cell: refused as a whole, nothing of it mapped.
  EXPECT_FALSE(grid.AddObjectAt({1, 1, 0}, {2, 2}, 6, 1));
  EXPECT_TRUE(h.HasLog("Dictionary already contains this cell positiojn (1, 1, 0)"));
  EXPECT_FALSE(grid.IsPositionOccupied({2, 2, 0}));
  EXPECT_EQ(grid.placedObjects.size(), 4u);
  // Any covered cell answers with the object's index, not just the cell it was placed from. A free
  // cell answers -1.
  EXPECT_EQ(grid.GetRepresentationIndex({1, 0, 0}), 0);
  EXPECT_EQ(grid.GetRepresentationIndex({5, 5, 0}), -1);
  // Removed through its far corner, not its origin: the whole footprint must go, or stray cells
  // would stay blocked.
  grid.RemoveObjectAt({1, 1, 0});
  EXPECT_TRUE(grid.placedObjects.empty());
}

TEST(PlacementSystem, AMovedObjectKeepsItsOwnIndexAndCatalogueEntry) {
  engine::testing::Harness h;
  auto* tool = engine::GameObject::Create("Layout")->AddComponent<PlacementSystem>();
  // Only entry 1 is filled in. The ID, 7, differs from the entry's position, so mixing up the two
  // would show.
  tool->database.objectsData.resize(2);
  tool->database.objectsData[1].ID = 7;
  tool->database.objectsData[1].Size = {2, 1};
  // Two objects of the same kind with representation indices 0 and 1: the ID alone cannot tell
  // them apart.
  ASSERT_TRUE(tool->furnitureData.AddObjectAt({0, 0, 0}, {2, 1}, 7, 0));
  ASSERT_TRUE(tool->furnitureData.AddObjectAt({0, 2, 0}, {2, 1}, 7, 1));
  // Entry 1 is two cells wide, so this asks for (1, 2) and (2, 2), and the second object holds (1,
  // 2).
  EXPECT_FALSE(tool->CheckPlacementValidity({1, 2, 0}, 1));
  EXPECT_TRUE(tool->CheckPlacementValidity({4, 4, 0}, 1));
  // The cells are free, as the line above shows. The missing catalogue entry is what makes this
  // invalid.
  EXPECT_FALSE(tool->CheckPlacementValidity({4, 4, 0}, -1));
  // The object is grabbed by its second cell, (1, 0), but the target is where its origin goes: it
  // then covers (4, 4) and (5, 4), and index 0 goes with it.
  ASSERT_TRUE(tool->MoveObject({1, 0, 0}, {4, 4, 0}));
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({5, 4, 0}), 0);
  EXPECT_FALSE(tool->furnitureData.IsPositionOccupied({0, 0, 0}));
  // Onto the other object: refused, and the moving one stays where it was.
  EXPECT_FALSE(tool->MoveObject({4, 4, 0}, {1, 2, 0}));
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({4, 4, 0}), 0);
  EXPECT_EQ(tool->furnitureData.GetRepresentationIndex({1, 2, 0}), 1);
  // Going from a cell to its centre and back must give the same cell, as drops and snapping rely
  // on both directions.
  EXPECT_EQ(PlacementSystem::CellOf(PlacementSystem::CellCentre({3, 5, 0})), (GridCell{3, 5, 0}));
}

TEST(PlacementSystem, EnemiesTakeDistinctMarkersAndTooFewMarkersAreReported) {
  engine::testing::Harness h;
  auto* tool = engine::GameObject::Create("Layout")->AddComponent<PlacementSystem>();
  for (int i = 0; i < 2; ++i) {
    auto* marker = engine::GameObject::Create("Marker");
    // The markers stand at x = 0 and x = 3, so two enemies with different x cannot be on the same
    // marker.
    marker->transform().SetPosition({static_cast<float>(i) * 3, 0, 1});
    tool->PlaceEnemy.emplace_back(&marker->transform());
  }
  for (int i = 0; i < 3; ++i) {
    auto* enemy = engine::GameObject::Create("Enemy");
    // Enemies start switched off, so being active afterwards shows that one has been placed.
    enemy->SetActive(false);
    tool->EnemyPrefab.emplace_back(enemy);
  }
  tool->StartPlacement(ObjectType::Enemy);
  EXPECT_TRUE(tool->EnemyPrefab[0]->activeSelf());
  EXPECT_TRUE(tool->EnemyPrefab[1]->activeSelf());
  EXPECT_FALSE(tool->EnemyPrefab[2]->activeSelf());
  // Compares the enemies with each other instead of with fixed points, so it holds whichever
  // marker each one takes.
  EXPECT_NE(tool->EnemyPrefab[0]->transform().position().x, tool->EnemyPrefab[1]->transform().position().x);
  EXPECT_TRUE(h.HasLog("Không đủ vị trí để spawn tất cả enemy!"));
}

TEST(KestromLibs, ShuffleKeepsTheCardsAndReachesEveryOrder) {
  engine::testing::Harness h;
  std::map<std::vector<int>, int> orders;
  for (uint32_t seed = 0; seed < 600; ++seed) {
    // A fixed seed per round makes the counts repeatable from run to run.
    engine::Random::InitState(seed);
    std::vector<int> list{1, 2, 3};
    KestromLibs::Shuffle(list);
    ++orders[list];
  }
  // Three cards have 3! = 6 orders. Over 600 rounds an even shuffle gives about 100 of each, and
  // the limit of 60 below leaves room for chance while still catching a strong bias.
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
  // The undrawn pile is filled from startDeck during the first frame, so startDeck has to be set
  // before it.
  h.RunFrames(1);
  ASSERT_EQ(deck->playerCurrentUndrawnCardIDs.size(), 7u);
  deck->DrawCards();
  EXPECT_EQ(deck->playerCurrentDrawnCardIDs.size(), 4u);
  EXPECT_EQ(deck->playerCurrentUndrawnCardIDs.size(), 3u);
  // Three cards are too few for a draw of four, so all seven go back first: 7 - 4 leaves three
  // undrawn again, not zero.
  deck->DrawCards();
  EXPECT_EQ(deck->playerCurrentUndrawnCardIDs.size(), 3u) << "three left: reshuffled first";
  EXPECT_EQ(deck->playerCurrentDrawnCardIDs.size(), 4u);
  // Takes the card out of the deck for this run, and also empties the drawn hand.
  deck->RemoveCard(CardsList::THROW_BOMB);
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 6u);
  EXPECT_TRUE(deck->playerCurrentDrawnCardIDs.empty());
  // Equal to the six cards now in the deck. Moving one to the reserve makes room, five of six, and
  // moving it back fills the deck again.
  deck->deckMaximunCardsCount = 6;
  EXPECT_TRUE(deck->MoveToReserve(CardsList::CAKE_HEAL));
  EXPECT_TRUE(deck->MoveToDeck(CardsList::CAKE_HEAL));
  // Put into the reserve directly, so that a card is there to move and only the full deck can
  // refuse it.
  deck->playerCurrentReservedCardIDs.push_back(CardsList::THROW_BOMB);
  EXPECT_FALSE(deck->MoveToDeck(CardsList::THROW_BOMB)) << "the deck is full";
  // The deck is rebuilt from startDeck, so the removed bomb is back. All seven return although the
  // limit was lowered to six.
  deck->OnResetRun();
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 7u);
  EXPECT_TRUE(deck->playerCurrentReservedCardIDs.empty());
}

TEST(Inventory, AddsToTheSameLootAndFallsBackToTheFirstData) {
  engine::testing::Harness h;
  auto* bag = engine::GameObject::Create("Bag")->AddComponent<Inventory>();
  bag->AddLoot({LootsID::ANIMATED_BONE, 2});
  bag->AddLoot({LootsID::MANA_CRYSTAL, 1});
  // Adds to the first entry, 2 + 3 = 5, instead of opening a third one.
  bag->AddLoot({LootsID::ANIMATED_BONE, 3});
  ASSERT_EQ(bag->loots.size(), 2u);
  EXPECT_EQ(bag->loots[0].amount, 5);
  // With an empty library there is no first entry to fall back to, so the answer is null and
  // callers have to check for it.
  EXPECT_EQ(bag->GetLootDataByID(LootsID::MANA_CRYSTAL), nullptr);
  bag->lootsDataLibrary = {{LootsID::PEAR_SLIME_JUICE, "Juice", "", std::nullopt},
                           {LootsID::MANA_CRYSTAL, "Crystal", "", std::nullopt}};
  EXPECT_EQ(bag->GetLootDataByID(LootsID::MANA_CRYSTAL)->name, "Crystal");
  // This ID is not in the library, so the first entry answers in its place.
  EXPECT_EQ(bag->GetLootDataByID(LootsID::ANIMATED_BONE)->name, "Juice");
}

// The card-deck scene's main paths, each step with what it must leave behind.
struct CardDeck : ::testing::Test {
  engine::testing::Harness h;
  CardDeckPrototypeScene scene;
  CardsManager* deck = nullptr;
  void SetUp() override {
    scene = CardDeckPrototypeScene::Build();
    deck = scene.deck;
    // Lets the scene's components start before a test touches the deck.
    h.RunFrames(2);
  }
  // Returns the component on the registered template itself, not on a card shown in the scene.
  static BaseSkillCard* Card(int card) {
    return engine::Templates::Get(CardDeckPrototypeScene::CardKey(card))->GetComponent<BaseSkillCard>();
  }
};

TEST_F(CardDeck, DrawClearAndNewCardsAsATable) {
  // One action, the seconds to run after it, and the counts expected then. A wait of 0 checks the
  // result in the same frame.
  struct Step {
    const char* name;
    std::function<void()> act;
    double wait;
    size_t shown, undrawn, reserve;
    bool canChange;
  };
  // The rows build on each other and must stay in this order. The deck has twelve cards, so each
  // draw moves four from undrawn to shown. Clearing with animation also reshuffles, which brings
  // undrawn back to 12. Clearing at once leaves the eight undrawn cards as they are. The last
  // row's show is announced as 6.0 s, so the wait of 6.2 s outlasts it.
  const Step steps[] = {
      {"a draw shows four cards at the pile", [&] { deck->DrawCards(); }, 0, 4, 8, 0, true},
      {"a second draw shows four more", [&] { deck->DrawCards(); }, 0, 8, 4, 0, true},
      {"clearing animated takes them back and reshuffles", [&] { EXPECT_EQ(deck->ClearDrawnCards(true), 8); }, 3.5, 0, 12,
       0, true},
      {"three draws show the whole deck", [&] { deck->DrawCards(); deck->DrawCards(); deck->DrawCards(); }, 0, 12, 0, 0,
       true},
      {"a draw with none left reshuffles first", [&] { deck->DrawCards(); }, 0.1, 4, 8, 0, true},
      {"clearing at once", [&] { EXPECT_EQ(deck->ClearDrawnCards(false), 4); }, 0.1, 0, 8, 0, true},
      {"two new cards go to the reserve after their show",
       [&] { EXPECT_FLOAT_EQ(deck->AddCards({Card(3), Card(6)}), 6.0f); }, 6.2, 0, 8, 2, true},
  };
  for (const Step& step : steps) {
    step.act();
    if (step.wait > 0) h.RunFor(step.wait);
    size_t shown = 0;
    // Counts active children only: a card that is switched off but still parented to the holder is
    // not on show.
    for (int i = 0; i < deck->cardsHolder->childCount(); ++i) shown += deck->cardsHolder->GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(shown, step.shown) << step.name;
    EXPECT_EQ(deck->playerCurrentUndrawnCardIDs.size(), step.undrawn) << step.name;
    EXPECT_EQ(deck->playerCurrentReservedCardIDs.size(), step.reserve) << step.name;
    EXPECT_EQ(deck->canChangeCard, step.canChange) << step.name;
  }
  EXPECT_TRUE(deck->newCardIndicator->activeSelf());
  // Compared by address: the lookup hands out the template, not a copy of it.
  EXPECT_EQ(deck->GetCardObjByID(CardsList::THROW_BOMB), engine::Templates::Get(CardDeckPrototypeScene::CardKey(2)));
}

TEST_F(CardDeck, TheEditorWaitsForTheShowAndClosesOnlyOnAFullDeck) {
  deck->AddCards({Card(5)});
  deck->CardDeckCustomizingUIToggle();
  EXPECT_FALSE(deck->DeckEditorOpen()) << "refused while a card is shown";
  // Long enough for the show of a single card; after it the toggle is accepted.
  h.RunFor(5.7);
  h.RunFrames(2);
  // The double negative asks for an active inventory group once the show has ended.
  EXPECT_FALSE(deck->inventoryUIGroup->activeSelf() == false);
  deck->CardDeckCustomizingUIToggle();
  ASSERT_TRUE(deck->DeckEditorOpen());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the editor pauses the game";
  // The time scale is 0 during this second, so the columns have to fill without scaled time.
  h.RunFor(1.0);
  // Twelve cards in the deck and the one added above in the reserve.
  ASSERT_EQ(deck->currentCardDeckHolder->childCount(), 12);
  ASSERT_EQ(deck->reseveredCardDeckHolder->childCount(), 1);
  EXPECT_EQ(deck->currentCardDeckHolder->GetChild(0)->gameObject().GetComponent<BaseSkillCard>(), nullptr)
      << "a picture of the card only";
  // Invokes the click handlers directly, with no pointer or raycast involved.
  auto tap = [](engine::Transform& column, int i) {
    column.GetChild(i)->gameObject().GetComponent<engine::Button>()->onClick().Invoke();
  };
  tap(*deck->reseveredCardDeckHolder, 0);
  EXPECT_EQ(deck->reseveredCardDeckHolder->childCount(), 1) << "a full deck takes no card";
  // Takes the deck from 12 to 11 and the reserve from one card to two. The editor must not close
  // on a deck this short.
  tap(*deck->currentCardDeckHolder, 0);
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 11u);
  EXPECT_EQ(deck->reseveredCardDeckHolder->childCount(), 2);
  deck->CardDeckCustomizingUIToggle();
  EXPECT_TRUE(deck->DeckEditorOpen()) << "a short deck keeps the editor open";
  // Now there is room, so the same kind of tap that was refused above succeeds and the deck is
  // full again.
  tap(*deck->reseveredCardDeckHolder, 0);
  EXPECT_EQ(deck->playerCurrentCardIDs.size(), 12u);
  deck->CardDeckCustomizingUIToggle();
  EXPECT_FALSE(deck->DeckEditorOpen());
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(CardDeck, TheHubsLibraryQuestionIsAnsweredOneTemplateAFrame) {
  size_t answered = 0;
  int replies = 0;
  // Subscribed before the question is asked. Counting the replies shows that the library arrives
  // in one piece and not template by template.
  CustomEventSystem::GetInstance()->onQuerryCardLibraryReply += [&](const std::vector<BaseSkillCard*>& cards) {
    answered = cards.size();
    ++replies;
  };
  CustomEventSystem::GetInstance()->QuerryCardLibrary();
  h.RunFrames(3);
  EXPECT_EQ(replies, 0) << "one template a frame";
  // Eleven frames in all since the question, by which time each template has had its frame.
  h.RunFrames(8);
  EXPECT_EQ(replies, 1);
  EXPECT_EQ(answered, deck->cardsLibrary.size());
}

// The grid scene: enemies scattered, heroes placed on the catalogue's entries, and drags onto free and taken cells.
TEST(GridScene, PlaceDragAndRefuseAsATable) {
  engine::testing::Harness h;
  // Fixes the scatter of the enemies, so the scene is the same on every run.
  engine::Random::InitState(7);
  GridPrototypeScene scene = GridPrototypeScene::Build();
  h.RunFrames(1);
  // Fatal, because without a catalogue entry no hero could be placed and the lookups below would
  // have nothing to work on.
  ASSERT_GT(scene.heroes->CatalogueCount(), 0) << "the hero catalogue of the content";
  scene.enemies->StartPlacement(ObjectType::Enemy);
  for (auto& enemy : scene.enemies->EnemyPrefab) EXPECT_TRUE(enemy->activeSelf());
  scene.heroes->StartPlacement(ObjectType::Player);
  scene.heroes->StartPlacement(ObjectType::Player);
  ASSERT_EQ(scene.heroes->placedObject.size(), 2u);
  // Placing ends the selection: -1 means that no entry is selected.
  EXPECT_EQ(scene.heroes->GetSelectedObjectIndex(), -1);
  h.RunFrames(1);
  auto* a = scene.heroes->placedObject[0]->GetComponent<DraggableObject>();
  auto* b = scene.heroes->placedObject[1]->GetComponent<DraggableObject>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Kept to show at the end that none of the drops onto or around the other hero has shifted it.
  const GridCell bCell = PlacementSystem::CellOf(b->transform().position());
  struct Drop {
    const char* name;
    engine::Vector3 pointer;
    bool moves;
  };
  // Read before any drag. The free and own-cell drops are offsets from this point, not from where
  // the hero stands when they run.
  const engine::Vector3 start = a->transform().position();
  // The rows run in order on one hero. The first moves it, so the third, only 0.2 further along x
  // and z, points into the cell it now holds and counts as no move.
  const Drop drops[] = {
      {"onto a free cell", {start.x + 6, 0, start.z + 6}, true},
      {"onto the other hero's cell", b->transform().position(), false},
      {"onto its own cell", {start.x + 6.2f, 0, start.z + 6.2f}, false},
  };
  for (const Drop& drop : drops) {
    // Taken anew for each row, since the first drop changes the cell that a refused drop must
    // return to.
    const GridCell before = PlacementSystem::CellOf(a->transform().position());
    a->BeginDrag(a->transform().position());
    a->Drag(drop.pointer);
    // During the drag the object sits exactly under the pointer. Snapping to a cell happens only
    // in EndDrag.
    EXPECT_FLOAT_EQ(a->transform().position().x, drop.pointer.x) << drop.name << ": the object follows the pointer";
    EXPECT_EQ(a->EndDrag(drop.pointer), drop.moves) << drop.name;
    const GridCell after = PlacementSystem::CellOf(a->transform().position());
    EXPECT_EQ(after, drop.moves ? PlacementSystem::CellOf(drop.pointer) : before) << drop.name;
    // Compared exactly: accepted or refused, the object ends on the centre of its cell and does
    // not stay at the pointer.
    EXPECT_EQ(PlacementSystem::CellCentre(after).x, a->transform().position().x) << drop.name << ": snapped";
  }
  EXPECT_EQ(PlacementSystem::CellOf(b->transform().position()), bCell);
}

TEST(InputGridPointer, APressRaisesOnClickedOnce) {
  engine::testing::Harness h;
  auto* input = engine::GameObject::Create("Input")->AddComponent<InputGrid>();
  int clicks = 0;
  input->OnClicked += [&] { ++clicks; };
  // A first frame without touch, so that the next one sees the change from none to one, which is
  // what counts as a press.
  h.RunFrames(1);
  engine::Input::SetTouchCount(1);
  h.RunFrames(3);
  EXPECT_EQ(clicks, 1) << "a press, not a hold";
  // The release must last a frame, otherwise the next touch would look like the same hold and
  // raise nothing.
  engine::Input::SetTouchCount(0);
  h.RunFrames(1);
  engine::Input::SetTouchCount(1);
  h.RunFrames(1);
  EXPECT_EQ(clicks, 2);
  engine::Input::SetTouchCount(0);
  EXPECT_FALSE(InputGrid::IsPointerOverUI());
  // The screen point passed in has no effect without a camera to project it.
  EXPECT_EQ(input->GetSelectedMapPosition({10, 10}).x, input->lastPosition.x) << "no camera: the last point";
}

}  // namespace
