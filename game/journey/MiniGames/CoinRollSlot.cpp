/*
 * Scrolls two pieces down the reel and recycles the lower one on top with a newly drawn coin.
 * StartRoll merely raises the stop flag after its wait; movement also needs SetLoopRoll(true).
 * Update acts on the flag when the upper piece reaches the window, then reports that piece's coin
 * to the current slot-machine event.
 */
#include "journey/MiniGames/CoinRollSlot.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "journey/Events/EventsManager.h"
#include "journey/MiniGames/CoinRollPiece.h"
#include "journey/MiniGames/SlotMachineEvent.h"

namespace OrvaneTeam {

engine::RectTransform* CoinRollSlot::Rect(const engine::Ref<CoinRollPiece>& piece) const {
  return piece ? piece->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void CoinRollSlot::Awake() {
  for (const RollCoinIconMapping& row : eventIconsList) coinImages[row.coinRollType] = row.coinImage;
  coinPieceRect1 = Rect(coinRollPiece1);
  coinPieceRect2 = Rect(coinRollPiece2);
}

// Re-enabling restores the starting positions and clears the stop flag, which stays set after a
// landing.
void CoinRollSlot::OnEnable() {
  secondPos = {0, distance};
  if (coinPieceRect1) coinPieceRect1->SetAnchoredPosition(firstPos);
  if (coinPieceRect2) coinPieceRect2->SetAnchoredPosition(secondPos);
  isLoopRoll = false;
  isTimeToStop = false;
}

engine::Routine CoinRollSlot::StartRoll(float rollDuration) {
  co_await engine::WaitForSeconds{rollDuration};
  isTimeToStop = true;
}

void CoinRollSlot::SwapPieces() {
  std::swap(coinRollPiece1, coinRollPiece2);
  std::swap(coinPieceRect1, coinPieceRect2);
}

void CoinRollSlot::Update() {
  if (!isLoopRoll || !coinPieceRect1 || !coinPieceRect2) return;
  // At speed 1200 and 60 frames a second a step is 20 units, so a distance of 200 takes about ten
  // frames.
  const float step = rollSpeed * engine::Time::deltaTime();
  for (auto* rect : {coinPieceRect1.get(), coinPieceRect2.get()}) {
    engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y - step});
  }
  if (coinPieceRect2->anchoredPosition().y > 0) return;
  if (isTimeToStop) {
    // Snapping removes the overshoot of the last step.
    coinPieceRect2->SetAnchoredPosition(firstPos);
    isLoopRoll = false;
    EventsManager* events = EventsManager::GetInstance();
    if (auto* slotEvent = events ? dynamic_cast<SlotMachineEvent*>(events->currentEvent.get()) : nullptr)
      slotEvent->AddCoinValue(coinRollPiece2->CoinRollType());
    if (machine) engine::Tweens::PunchPosition(machine->transform(), {0, -10, 0}, 0.2f, 10, 0.5f);
    return;
  }
  coinPieceRect1->SetAnchoredPosition(secondPos);
  const auto coin = static_cast<CoinRollTypes>(engine::Random::Range(0, 3));
  auto sprite = coinImages.find(coin);
  // A missing picture falls back to the Small one, while the drawn type is kept for scoring.
  if (sprite == coinImages.end() || !sprite->second) sprite = coinImages.find(CoinRollTypes::Small);
  coinRollPiece1->Initialize(sprite != coinImages.end() ? sprite->second : std::nullopt, coin);
  // The swap keeps piece 2 as the upper, incoming one, which the checks above rely on.
  SwapPieces();
}

}  // namespace OrvaneTeam
