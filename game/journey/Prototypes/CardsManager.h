#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

enum class CardsList : int {
  NORMAL_PUNCH = 0,
  THROW_STONE = 1,
  THROW_BOMB = 2,
  DASH_LANCE = 3,
  CAKE_HEAL = 4,
  BIGGER_CAKE_HEAL = 5,
  BIGGEST_CAKE_HEAL = 6,
};

// The card-deck prototype's deck: a start deck shuffled and drawn four at a time, and a reserve outside it.
// It keeps the card lists; the card objects of the card-battle variant are not part of this prototype's build.
class CardsManager : public engine::Behaviour {
 public:
  std::vector<CardsList> startDeck;
  std::vector<CardsList> playerCurrentCardIDs;
  std::vector<CardsList> playerCurrentDrawnCardIDs;
  std::vector<CardsList> playerCurrentUndrawnCardIDs;
  std::vector<CardsList> playerCurrentReservedCardIDs;
  int deckMaximunCardsCount = 12;
  bool canChangeCard = true;

  void Start() override;
  void QuerryFreshDeck() { playerCurrentCardIDs = startDeck; }
  void CleanHands();
  void ShuffleDeck() { CleanHands(); }
  void OnResetRun();
  void AddCard(CardsList card);
  void RemoveCard(CardsList card);
  CardsList GetTopCard();
  CardsList GetRandomCard();
  // Reshuffles when the deck holds fewer than 4 cards or 3 or fewer are undrawn, then draws up to 4.
  std::vector<CardsList> DrawCards();
  // Moves a card between the deck and the reserve as the deck editor does; refused into a full deck.
  bool MoveToReserve(CardsList card);
  bool MoveToDeck(CardsList card);

 private:
  CardsList Take(size_t index);
};
