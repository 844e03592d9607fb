#include "journey/Prototypes/CardsManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "journey/Prototypes/KestromLibs.h"

namespace {
bool EraseFirst(std::vector<CardsList>& list, CardsList card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
}  // namespace

void CardsManager::Start() {
  playerCurrentCardIDs = startDeck;
  CleanHands();
  playerCurrentReservedCardIDs.clear();
}

void CardsManager::CleanHands() {
  KestromLibs::Shuffle(playerCurrentCardIDs);
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

void CardsManager::OnResetRun() {
  QuerryFreshDeck();
  ShuffleDeck();
  playerCurrentReservedCardIDs.clear();
}

void CardsManager::AddCard(CardsList card) {
  playerCurrentCardIDs.push_back(card);
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

void CardsManager::RemoveCard(CardsList card) {
  EraseFirst(playerCurrentCardIDs, card);
  playerCurrentUndrawnCardIDs = playerCurrentCardIDs;
  playerCurrentDrawnCardIDs.clear();
}

CardsList CardsManager::Take(size_t index) {
  const CardsList card = playerCurrentUndrawnCardIDs[index];
  playerCurrentUndrawnCardIDs.erase(playerCurrentUndrawnCardIDs.begin() + static_cast<std::ptrdiff_t>(index));
  playerCurrentDrawnCardIDs.push_back(card);
  return card;
}

CardsList CardsManager::GetTopCard() { return Take(0); }

CardsList CardsManager::GetRandomCard() {
  return Take(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playerCurrentUndrawnCardIDs.size()))));
}

std::vector<CardsList> CardsManager::DrawCards() {
  if (playerCurrentCardIDs.size() < 4 || playerCurrentUndrawnCardIDs.size() <= 3) ShuffleDeck();
  std::vector<CardsList> hand;
  const size_t count = std::min<size_t>(4, playerCurrentUndrawnCardIDs.size());
  for (size_t i = 0; i < count; ++i) hand.push_back(GetTopCard());
  return hand;
}

bool CardsManager::MoveToReserve(CardsList card) {
  if (!EraseFirst(playerCurrentCardIDs, card)) return false;
  playerCurrentReservedCardIDs.push_back(card);
  return true;
}

bool CardsManager::MoveToDeck(CardsList card) {
  if (static_cast<int>(playerCurrentCardIDs.size()) >= deckMaximunCardsCount) return false;
  if (!EraseFirst(playerCurrentReservedCardIDs, card)) return false;
  playerCurrentCardIDs.push_back(card);
  return true;
}
