// The journey's prototypes, headless on the virtual clock: "deck" plays the card deck (draw, clear, new cards,
// the deck editor), "grid" the placement grid (enemies scattered, heroes placed, a drag onto a free and onto a
// taken cell). Prints each step; exit code 1 when a step did not do what it should.
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/CardBattle/BaseSkillCard.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "journey/Prototypes/CardsManager.h"
#include "journey/Prototypes/DraggableObject.h"
#include "journey/Prototypes/PlacementSystem.h"
#include "journey/Prototypes/PrototypeScenes.h"

using namespace OrvaneTeam;

namespace {

// Step adds to this count and main reads it at the end: any value above zero gives exit code 1.
int failures = 0;

// A failed step is counted but does not stop the run, so the steps after it still execute on
// whatever state it left behind.
void Step(const char* what, bool ok) {
  std::printf("%-52s %s\n", what, ok ? "ok" : "FAILED");
  if (!ok) ++failures;
}

void PlayDeck(engine::testing::Harness& h) {
  CardDeckPrototypeScene scene = CardDeckPrototypeScene::Build();
  CardsManager& deck = *scene.deck;
  h.RunFrames(2);
  Step("the deck is the start deck, shuffled", deck.playerCurrentUndrawnCardIDs.size() == deck.startDeck.size());
  // The draw happens inside the argument, so this line is an action as well as a check: the next
  // step clears these same four cards.
  Step("a draw shows four cards", deck.DrawCards().size() == 4);
  Step("clearing puts the four away", deck.ClearDrawnCards(true) == 4 && deck.playedCards.empty());
  // The clear reports its count at once, but the holder's children are only checked after 2.5
  // virtual seconds.
  h.RunFor(2.5);
  Step("cleared cards are gone", deck.cardsHolder->childCount() == 0);
  std::vector<BaseSkillCard*> won;
  for (int card : {3, 6})
    won.push_back(engine::Templates::Get(CardDeckPrototypeScene::CardKey(card))->GetComponent<BaseSkillCard>());
  const float show = deck.AddCards(won);
  // AddCards returns how long the show lasts in seconds, and canChangeCard must stay false for
  // that time.
  Step("two new cards show for 6 s", show == 6.0f && !deck.canChangeCard);
  // The extra 0.2 s carries the clock past the end of the show, 6.2 s in all when show is 6.
  h.RunFor(show + 0.2);
  Step("they wait in the reserve", deck.playerCurrentReservedCardIDs.size() == 2 && deck.canChangeCard);
  deck.CardDeckCustomizingUIToggle();
  h.RunFor(1.0);
  Step("the editor lists deck and reserve",
       deck.DeckEditorOpen() && deck.currentCardDeckHolder->childCount() == 12 &&
           deck.reseveredCardDeckHolder->childCount() == 2);
  Step("a full deck refuses a reserve card", !deck.MoveToDeck(deck.playerCurrentReservedCardIDs[0]));
  // Both ids are copied before anything moves, because the moves change these lists and index 0
  // may then name another card.
  const CardsList out = deck.playerCurrentCardIDs[0];
  const CardsList in = deck.playerCurrentReservedCardIDs[0];
  deck.MoveToReserve(out);
  // With one of the 12 cards moved out the deck holds 11, so this toggle must not close the
  // editor. Moving the other card in brings it back to 12, and the same toggle then closes it.
  deck.CardDeckCustomizingUIToggle();
  Step("the editor stays open with a short deck", deck.DeckEditorOpen());
  deck.MoveToDeck(in);
  deck.CardDeckCustomizingUIToggle();
  Step("a full deck closes it", !deck.DeckEditorOpen() && deck.playerCurrentCardIDs.size() == 12);
}

void PlayGrid(engine::testing::Harness& h) {
  GridPrototypeScene scene = GridPrototypeScene::Build();
  h.RunFrames(1);
  scene.enemies->StartPlacement(ObjectType::Enemy);
  int shown = 0;
  // An empty entry or an inactive enemy adds 0, so only enemies that are really shown count
  // towards the four.
  for (auto& enemy : scene.enemies->EnemyPrefab) shown += enemy && enemy->activeSelf() ? 1 : 0;
  Step("four enemies take four markers", shown == 4);
  scene.heroes->StartPlacement(ObjectType::Player);
  scene.heroes->StartPlacement(ObjectType::Player);
  Step("two heroes stand on the grid", scene.heroes->placedObject.size() == 2);
  h.RunFrames(1);
  auto* first = scene.heroes->placedObject[0]->GetComponent<DraggableObject>();
  auto* second = scene.heroes->placedObject[1]->GetComponent<DraggableObject>();
  const engine::Vector3 from = first->transform().position();
  first->BeginDrag(from);
  first->Drag({from.x + 7, 0, from.z + 7});
  Step("a drop on a free cell moves the hero", first->EndDrag({from.x + 7, 0, from.z + 7}));
  const engine::Vector3 other = second->transform().position();
  // Read after the first drop, so this is the hero's new place, the one a refused drop has to
  // return it to.
  const engine::Vector3 moved = first->transform().position();
  first->BeginDrag(moved);
  Step("a drop on a taken cell is refused", !first->EndDrag(other));
  // Cells are compared instead of raw positions, so the check does not depend on where inside the
  // cell the hero stands.
  Step("and the hero goes back", PlacementSystem::CellOf(first->transform().position()) == PlacementSystem::CellOf(moved));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "";
  // A missing argument leaves an empty string, which matches neither name and ends here too. Exit
  // code 2 keeps wrong usage apart from a failed step, which gives 1.
  if (which != "deck" && which != "grid") {
    std::fprintf(stderr, "usage: pallowin-prototypes deck|grid\n");
    return 2;
  }
  engine::testing::Harness harness;
  // The fixed seed makes everything drawn from the engine's Random repeat from run to run.
  engine::Random::InitState(40);
  if (which == "deck") PlayDeck(harness);
  else PlayGrid(harness);
  std::printf("%s\n", failures ? "FAILED" : "all steps done");
  return failures ? 1 : 0;
}
