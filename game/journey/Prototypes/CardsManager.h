#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

enum class CardsList : int {
  NORMAL_PUNCH = 0,
  THROW_STONE = 1,
  THROW_BOMB = 2,
  DASH_LANCE = 3,
  CAKE_HEAL = 4,
  BIGGER_CAKE_HEAL = 5,
  BIGGEST_CAKE_HEAL = 6,
};

namespace OrvaneTeam {
class BaseSkillCard;
}

// The card-deck prototype: a start deck shuffled and drawn four at a time as card objects, a reserve outside it,
// a deck editor that moves cards between the two, and the show of newly won cards.
class CardsManager : public engine::Behaviour {
 public:
  std::vector<CardsList> startDeck;
  std::vector<CardsList> playerCurrentCardIDs;
  std::vector<CardsList> playerCurrentDrawnCardIDs;
  std::vector<CardsList> playerCurrentUndrawnCardIDs;
  std::vector<CardsList> playerCurrentReservedCardIDs;
  // Card template keys; each template carries a card whose cardID names it.
  std::vector<std::string> cardsLibrary;
  int deckMaximunCardsCount = 12;
  engine::Ref<engine::Transform> cardsHolder, cardsDeckPos, cardsGraveyardPos, cardDeckPos;
  engine::Ref<engine::GameObject> newCardIndicator, inventoryUIGroup, cardDeckCustomUI;
  engine::Ref<engine::Transform> currentCardDeckHolder, reseveredCardDeckHolder;
  bool canChangeCard = true;
  std::vector<engine::Ref<engine::GameObject>> playedCards;

  static constexpr int kHandSize = 4;
  static constexpr float kClearStep = 0.25f;
  static constexpr float kShowStep = 0.5f;
  static constexpr float kShowTail = 5.0f;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Collects the library's cards, one template a frame, and answers on the hub's card-library reply.
  engine::Routine QuerryCardsLib();
  void QuerryFreshDeck() { playerCurrentCardIDs = startDeck; }
  void CleanHands();
  void ShuffleDeck();
  void OnResetRun();
  void AddCard(CardsList card);
  void RemoveCard(CardsList card);
  CardsList GetTopCard();
  CardsList GetRandomCard();
  // The library's first template of that card; null when it has none.
  engine::GameObject* GetCardObjByID(CardsList card) const;
  // Reshuffles when the deck holds fewer than 4 cards or 3 or fewer are undrawn, then draws up to 4 as card
  // objects at the draw pile; the hand on show.
  const std::vector<engine::Ref<engine::GameObject>>& DrawCards();
  // Puts the hand away, at once or animated back to the draw pile; the number of cards it held.
  int ClearDrawnCards(bool animated);
  // Shows newly won cards and puts them in the reserve; the show's length in seconds.
  float AddCards(const std::vector<OrvaneTeam::BaseSkillCard*>& cards);
  // The deck editor's button: refused while cards are being shown, and closing needs a full deck.
  void CardDeckCustomizingUIToggle();
  // Rebuilds the editor's two columns, then puts the hand away animated.
  engine::Routine UpdateCardDeck();
  bool DeckEditorOpen() const { return cardDeckCustomUI && cardDeckCustomUI->activeSelf(); }

  // The deck editor's moves: a deck card to the end of the reserve, and a reserve card into a deck that is not full.
  bool MoveToReserve(CardsList card);
  bool MoveToDeck(CardsList card);

 private:
  CardsList Take(size_t index);
  void ShowOrHide(engine::Transform* t, bool show);
  void AddEditorCard(CardsList card, bool inDeck);
  int _libraryQuery = 0;
  bool _listening = false;
};
