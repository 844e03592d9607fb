/*
 * Keeps a card deck as lists of ids and shows the cards in hand as objects. Drawing moves ids from
 * the undrawn to the drawn list, while playerCurrentCardIDs keeps the whole deck and refills the
 * undrawn list on each shuffle. The reserve lies outside this cycle and trades cards with the deck
 * only through the editor. Opening the editor pauses the game and puts the hand away; closing it
 * reshuffles, so that the draw lists match the edited deck. canChangeCard locks the editor while
 * new cards are on show.
 */
#include "journey/Prototypes/CardsManager.h"

#include <algorithm>

#include "combat/CardBattle/BaseSkillCard.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Prototypes/KestromLibs.h"

using OrvaneTeam::BaseSkillCard;

namespace {
// Removes a single copy, so duplicates survive: taking 0 out of {0, 0, 1} leaves {0, 1}. False
// means the card was not there.
bool EraseFirst(std::vector<CardsList>& list, CardsList card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void SetActive(engine::GameObject* go, bool active) {
  // Update calls this every frame, so the state is set only when it differs.
  if (go != nullptr && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

void CardsManager::ShowOrHide(engine::Transform* t, bool show) {
  if (t != nullptr) SetActive(&t->gameObject(), show);
}

void CardsManager::Start() {
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) {
    engine::Ref<CardsManager> self(this);
    _libraryQuery = hub->onQuerryCardLibrary += [self] {
      // The handler holds a checked reference, and OnDestroy removes it with the id kept in
      // _libraryQuery.
      if (self) self->StartRoutine(self->QuerryCardsLib());
    };
    _listening = true;
  }
  playerCurrentCardIDs = startDeck;
  ShuffleDeck();
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
  playerCurrentReservedCardIDs.clear();
  ShowOrHide(cardsDeckPos.get(), true);
  ShowOrHide(cardsGraveyardPos.get(), false);
  SetActive(newCardIndicator.get(), false);
  SetActive(cardDeckCustomUI.get(), false);
}

void CardsManager::Update() { SetActive(inventoryUIGroup.get(), canChangeCard); }

void CardsManager::OnDestroy() {
  if (!_listening) return;
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) hub->onQuerryCardLibrary -= _libraryQuery;
  _listening = false;
}

engine::Routine CardsManager::QuerryCardsLib() {
  std::vector<BaseSkillCard*> cards;
  for (const std::string& key : cardsLibrary) {
    engine::GameObject* card = engine::Templates::Has(key) ? engine::Templates::Get(key) : nullptr;
    // Keys without a template, or whose template has no skill card, are left out, so the reply can
    // be shorter than the library.
    if (auto* skill = card ? card->GetComponent<BaseSkillCard>() : nullptr) cards.push_back(skill);
    co_await engine::NextFrame{};
  }
  // The hub is fetched again because frames have passed since the query and it may be gone by now.
  if (auto* hub = OrvaneTeam::CustomEventSystem::GetInstance()) hub->QuerryCardLibraryReply(cards);
}

// Returns every deck card to the undrawn list in a new order. Card objects in the hand are not
// touched; ShuffleDeck removes those first.
void CardsManager::CleanHands() {
  KestromLibs::Shuffle(playerCurrentCardIDs);
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

void CardsManager::ShuffleDeck() {
  ClearDrawnCards(false);
  CleanHands();
}

void CardsManager::OnResetRun() {
  ClearDrawnCards(false);
  // The start deck has to be back before the shuffle, which fills the undrawn list from it. Cards
  // won during the run go, both from the deck and from the reserve.
  QuerryFreshDeck();
  ShuffleDeck();
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
  playerCurrentReservedCardIDs.clear();
}

void CardsManager::AddCard(CardsList card) {
  playerCurrentCardIDs.push_back(card);
  // All drawn cards return to the undrawn list without a shuffle, so the new card comes last until
  // the next one.
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

void CardsManager::RemoveCard(CardsList card) {
  // The draw lists are reset even when the deck does not hold the card.
  EraseFirst(playerCurrentCardIDs, card);
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

CardsList CardsManager::Take(size_t index) {
  // The index must lie inside the undrawn list, so GetTopCard and GetRandomCard need at least one
  // undrawn card.
  const CardsList card = playerCurrentUndrawnCardIDs[index];
  playerCurrentUndrawnCardIDs.erase(playerCurrentUndrawnCardIDs.begin() + static_cast<std::ptrdiff_t>(index));
  playerCurrentDrawnCardIDs.push_back(card);
  return card;
}

CardsList CardsManager::GetTopCard() { return Take(0); }

CardsList CardsManager::GetRandomCard() {
  return Take(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playerCurrentUndrawnCardIDs.size()))));
}

// Returns the template itself, so callers instantiate it before placing or changing anything.
engine::GameObject* CardsManager::GetCardObjByID(CardsList card) const {
  for (const std::string& key : cardsLibrary) {
    engine::GameObject* go = engine::Templates::Has(key) ? engine::Templates::Get(key) : nullptr;
    auto* skill = go ? go->GetComponent<BaseSkillCard>() : nullptr;
    if (skill != nullptr && skill->cardID == card) return go;
  }
  return nullptr;
}

const std::vector<engine::Ref<engine::GameObject>>& CardsManager::DrawCards() {
  // A deck of 12 gives three full hands, leaving 8, 4 and 0 undrawn, and the fourth call
  // reshuffles. A reshuffle also destroys the old hand; without one, the new cards are added to
  // those still in playedCards.
  if (playerCurrentCardIDs.size() < kHandSize || playerCurrentUndrawnCardIDs.size() <= 3) ShuffleDeck();
  // A deck smaller than a hand is drawn whole: 2 cards give a hand of 2.
  const size_t count = std::min<size_t>({kHandSize, playerCurrentCardIDs.size(), playerCurrentUndrawnCardIDs.size()});
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* prefab = GetCardObjByID(GetTopCard());
    // The id has already moved to the drawn list, so a card without a template makes the hand one
    // shorter.
    if (prefab == nullptr) continue;
    engine::GameObject* card = engine::Instantiate(prefab, cardsHolder.get());
    if (card == nullptr) continue;
    if (cardsDeckPos) card->transform().SetPosition(cardsDeckPos->position());
    if (auto* skill = card->GetComponent<BaseSkillCard>()) skill->graveyard = cardsGraveyardPos;
    playedCards.emplace_back(card);
  }
  return playedCards;
}

int CardsManager::ClearDrawnCards(bool animated) {
  const int count = static_cast<int>(playedCards.size());
  // The immediate path leaves the draw lists alone; the animated one also reshuffles them through
  // CleanHands.
  if (!animated) {
    for (auto& card : playedCards)
      if (card) engine::Object::Destroy(card.get());
    playedCards.clear();
    return count;
  }
  const engine::Vector3 pile = cardsDeckPos ? cardsDeckPos->position() : engine::Vector3{};
  engine::Ref<CardsManager> self(this);
  // Real time: the deck editor that puts the hand away keeps the game paused.
  for (int k = 0; k < count; ++k) {
    engine::Ref<engine::GameObject> card = playedCards[static_cast<size_t>(k)];
    if (!card) continue;
    card->SetActive(true);
    // Cards leave one after another: in a hand of four the last starts at 0.75 s and lands at 1.25
    // s.
    const float delay = static_cast<float>(k) * kClearStep;
    engine::Tweens::LocalRotate(card->transform(), {0, 0, -720}, 1.0f)
        .SetEase(engine::Ease::OutExpo)
        .SetDelay(delay)
        .SetUpdate(true);
    const bool last = k == count - 1;
    engine::Tweens::Jump(card->transform(), pile, 200, 1, 0.5f)
        .SetEase(engine::Ease::InOutCubic)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([self, card, last] {
          if (card) engine::Object::Destroy(card.get(), 1.0f);
          if (last && self) self->ShowOrHide(self->cardsGraveyardPos.get(), false);
        });
  }
  // The list is emptied while the cards are still flying; the tweens keep their own references and
  // destroy them on landing.
  playedCards.clear();
  CleanHands();
  return count;
}

float CardsManager::AddCards(const std::vector<BaseSkillCard*>& cards) {
  // Each card's sequence takes 5.5 s and starts 0.5 s after the one before. For 3 cards the last
  // starts at 1 s and ends at 6.5 s, which equals 3 * 0.5 + 5.
  const float length = static_cast<float>(cards.size()) * kShowStep + kShowTail;
  // Blocks the editor button, and Update hides the inventory group for as long as this is false.
  canChangeCard = false;
  SetActive(cardDeckCustomUI.get(), false);
  engine::Ref<CardsManager> self(this);
  for (size_t i = 0; i < cards.size(); ++i) {
    if (cards[i] == nullptr) continue;
    // The card joins the reserve before its object is made, so owning it does not depend on the
    // animation.
    playerCurrentReservedCardIDs.push_back(cards[i]->cardID);
    engine::GameObject* made = engine::Instantiate(&cards[i]->gameObject(), cardsHolder.get());
    if (made == nullptr) continue;
    engine::Ref<engine::GameObject> card(made);
    engine::Transform& t = made->transform();
    t.SetLocalPosition({1000, 0, 0});
    auto* skill = made->GetComponent<BaseSkillCard>();
    engine::Ref<engine::GameObject> cover = skill ? skill->cardCover : engine::Ref<engine::GameObject>{};
    engine::Ref<engine::GameObject> details = skill ? skill->details : engine::Ref<engine::GameObject>{};
    const engine::Vector3 target = cardDeckPos ? cardDeckPos->position() : engine::Vector3{};
    const bool last = i + 1 == cards.size();
    engine::Sequence::Create()
        .AppendInterval(static_cast<float>(i) * kShowStep)
        .Append(engine::Tweens::LocalRotate(t, {0, 0, -720}, 1.0f).SetEase(engine::Ease::OutExpo))
        .Join(engine::Tweens::LocalMove(t, {-300, 0, 0}, 1.0f))
        // The reveal, 0.5 s: the card comes forward while it turns (its width to nothing, the cover off, and
        // back to full size, grown).
        .Append(engine::Tweens::LocalMove(t, {0, 0, 0}, 0.5f))
        .Join(engine::Sequence::Create()
                  .Append(engine::Tweens::Scale(t, engine::Vector3{0, 1.25f, 1.25f}, 0.25f))
                  .AppendCallback([cover] {
                    if (cover) cover->SetActive(false);
                  })
                  .Append(engine::Tweens::Scale(t, 1.5f, 0.25f)))
        .AppendCallback([details] {
          if (details) details->SetActive(true);
        })
        .Append(engine::Tweens::LocalMove(t, {0, 0, 0}, 3.0f))
        .AppendCallback([details] {
          if (details) details->SetActive(false);
        })
        .Append(engine::Tweens::Move(t, target, 1.0f))
        .Join(engine::Tweens::Scale(t, 0.0f, 0.5f).SetDelay(0.5f))
        .AppendCallback([self, card, last] {
          if (card) engine::Object::Destroy(card.get());
          if (!self) return;
          SetActive(self->newCardIndicator.get(), true);
          // The editor opens again once the last new card has reached the deck.
          if (last) self->canChangeCard = true;
        })
        .SetTarget(t);
  }
  // With no cards there is no sequence to unlock the editor, so it is done here.
  if (cards.empty()) canChangeCard = true;
  return length;
}

void CardsManager::CardDeckCustomizingUIToggle() {
  if (!canChangeCard || !cardDeckCustomUI) return;
  if (DeckEditorOpen()) {
    // MoveToReserve can take the deck below its size, and the editor then stays open until it is
    // filled up again.
    if (static_cast<int>(playerCurrentCardIDs.size()) < deckMaximunCardsCount) return;
    cardDeckCustomUI->SetActive(false);
    OrvaneTeam::UpdateTimeExt::PauseGame(false);
    // The editor's moves change only the deck and the reserve, so without this the undrawn list
    // could still hold cards that were put aside.
    CleanHands();
    return;
  }
  cardDeckCustomUI->SetActive(true);
  OrvaneTeam::UpdateTimeExt::PauseGame(true);
  StartRoutine(UpdateCardDeck());
}

void CardsManager::AddEditorCard(CardsList card, bool inDeck) {
  engine::GameObject* prefab = GetCardObjByID(card);
  engine::Transform* column = inDeck ? currentCardDeckHolder.get() : reseveredCardDeckHolder.get();
  if (prefab == nullptr || column == nullptr) return;
  engine::GameObject* made = engine::Instantiate(prefab, column);
  if (made == nullptr) return;
  if (auto* skill = made->GetComponent<BaseSkillCard>()) {
    if (skill->cardCover) skill->cardCover->SetActive(false);
    // A picture of the card only: it is not played from the editor.
    engine::Object::Destroy(skill);
  }
  auto* button = made->GetComponent<engine::Button>();
  if (button == nullptr) return;
  engine::Ref<CardsManager> self(this);
  engine::Ref<engine::GameObject> view(made);
  button->onClick().AddListener([self, view, card] {
    if (!self || !view) return;
    // The column the picture sits in tells which way the click moves it, so the same listener
    // works after every move.
    const bool fromDeck = &view->transform().parent()->gameObject() == &self->currentCardDeckHolder->gameObject();
    if (fromDeck) {
      // The picture changes column only if the list move succeeded, which keeps the view and the
      // ids in step.
      if (self->MoveToReserve(card)) view->transform().SetParent(self->reseveredCardDeckHolder.get(), false);
    } else if (self->MoveToDeck(card)) {
      view->transform().SetParent(self->currentCardDeckHolder.get(), false);
    }
  });
}

engine::Routine CardsManager::UpdateCardDeck() {
  for (engine::Transform* column : {currentCardDeckHolder.get(), reseveredCardDeckHolder.get()})
    if (column != nullptr)
      for (int i = column->childCount() - 1; i >= 0; --i) engine::Object::Destroy(&column->GetChild(i)->gameObject());
  co_await engine::NextFrame{};
  std::sort(playerCurrentCardIDs.begin(), playerCurrentCardIDs.end());
  std::sort(playerCurrentReservedCardIDs.begin(), playerCurrentReservedCardIDs.end());
  co_await engine::NextFrame{};
  // The loop waits a frame after each card, and a click in between can change the deck, so it goes
  // over a copy.
  const std::vector<CardsList> deck = playerCurrentCardIDs;
  for (CardsList card : deck) {
    AddEditorCard(card, true);
    co_await engine::NextFrame{};
  }
  const std::vector<CardsList> reserve = playerCurrentReservedCardIDs;
  for (CardsList card : reserve) {
    AddEditorCard(card, false);
    co_await engine::NextFrame{};
  }
  // Comes after the columns are filled, because it shuffles the deck and would undo the sorting
  // they rely on.
  const int played = ClearDrawnCards(true);
  // Four cards give a wait of 1 s, an empty hand 0.5 s. Real time is needed because the game is
  // paused while the editor is open.
  co_await engine::WaitForSecondsRealtime{played > 0 ? static_cast<float>(played) * kClearStep : 0.5f};
}

bool CardsManager::MoveToReserve(CardsList card) {
  if (!EraseFirst(playerCurrentCardIDs, card)) return false;
  playerCurrentReservedCardIDs.push_back(card);
  return true;
}

bool CardsManager::MoveToDeck(CardsList card) {
  // Checked before anything is removed, so a card refused by a full deck stays in the reserve.
  if (static_cast<int>(playerCurrentCardIDs.size()) >= deckMaximunCardsCount) return false;
  if (!EraseFirst(playerCurrentReservedCardIDs, card)) return false;
  playerCurrentCardIDs.push_back(card);
  return true;
}
