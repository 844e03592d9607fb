/*
 * Plays the flip-card game: cards are dealt face down, and the first coin size to reach three
 * flipped cards wins. OnEnable prepares a round, CheckMatch counts a flipped card and detects the
 * win, and ShowReward claims the prize from the server and ends the event. The per-size counters,
 * pips and texts are reached through SizeOf, so the same code serves the three sizes. The
 * hasDoneFLip flag limits a round to one claim, and ResetCounter clears it.
 */
#include "journey/MiniGames/FlipCardPanel.h"

#include <algorithm>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/time/Routine.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/MiniGames/FlipCardCoinIcon.h"
#include "journey/MiniGames/FlipCardEvent.h"
#include "journey/MiniGames/GoblinCard.h"
#include "journey/RewardSystem/RewardManager.h"

namespace OrvaneTeam {

// The fraction is dropped before the larger sizes are derived. Level 1 with base 15 gives 16.5,
// cut to 16, so the values are 16, 32 and 96; level 5 with base 100 gives 150, 300 and 900.
std::array<int, 3> FlipCardPanel::ValuesFor(int journeyLevel, int baseValue) {
  const float scaled = (static_cast<float>(journeyLevel) * 0.1f + 1.0f) * static_cast<float>(baseValue);
  const int value = static_cast<int>(scaled);
  return {value, 2 * value, 6 * value};
}

// Climbs from the card's parent upwards and returns the nearest panel, or null when the card lies
// outside one.
FlipCardPanel* FlipCardPanel::Owning(const GoblinCard& card) {
  for (engine::Transform* t = card.transform().parent(); t != nullptr; t = t->parent())
    if (auto* panel = t->gameObject().GetComponent<FlipCardPanel>()) return panel;
  return nullptr;
}

void FlipCardPanel::Awake() {
  Panel::Awake();
  engine::GameObject* prefab = engine::Templates::Get(cardPrefab);
  if (prefab == nullptr || !cardContainer) return;
  // The cards are created once and dealt again in later rounds.
  for (int i = 0; i < 12; ++i)
    if (engine::GameObject* card = engine::Instantiate(prefab, cardContainer.get(), false))
      if (auto* goblin = card->GetComponent<GoblinCard>()) goblinCards.emplace_back(goblin);
}

void FlipCardPanel::Start() {
  Panel::Start();
  engine::Ref<FlipCardPanel> self(this);
  if (btnOpenTreasure) btnOpenTreasure->onClick().AddListener([self] {
    if (self) self->PlayEvent();
  });
}

void FlipCardPanel::OnEnable() {
  Panel::OnEnable();
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
  // The rewards come first because ResetCounter writes them to the texts. The counters must be
  // zero before the cards are dealt, and WriteAmounts runs after the deal to show the new counts.
  const auto values = ValuesFor(level, baseValue);
  smallValueReward = values[0];
  mediumValueReward = values[1];
  bigValueReward = values[2];
  apiTry = 3;
  _claimSettled = false;
  ResetCounter();
  Deal();
  Shuffle();
  WriteAmounts();
  if (btnOpenTreasure) btnOpenTreasure->gameObject().SetActive(true);
}

// Hides the Next button along with the open button, so the player can't move the day on during the
// game.
void FlipCardPanel::PlayEvent() {
  if (btnOpenTreasure) btnOpenTreasure->gameObject().SetActive(false);
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->NextBtn) hud->NextBtn->gameObject().SetActive(false);
}

// Returns pointers to the panel's own members, so writing through the result changes the panel.
// Double has no counters of its own here and would fall into the Small case, so CountDealt and
// CheckMatch handle it before calling this.
FlipCardPanel::Size FlipCardPanel::SizeOf(FlipCardType type) {
  switch (type) {
    case FlipCardType::Medium:
      return {&mediumAmount, &mediumCoinCount, &mediumCardCoinIcons, &mediumFlippedCards,
              &mediumCardMilestoneContainer, &mediumCardBarWin, &textMediumContainer, &textMediumValue,
              &mediumValueReward};
    case FlipCardType::Big:
      return {&bigAmount,           &bigCoinCount,       &bigCardCoinIcons, &bigFlippedCards, &bigCardMilestoneContainer,
              &bigCardBarWin,       &textBigContainer,   &textBigValue,     &bigValueReward};
    default:
      return {&smallAmount, &smallCoinCount, &smallCardCoinIcons, &smallFlippedCards, &smallCardMilestoneContainer,
              &smallCardBarWin, &textSmallContainer, &textSmallValue, &smallValueReward};
  }
}

void FlipCardPanel::ResetCounter() {
  for (FlipCardType type : {FlipCardType::Small, FlipCardType::Medium, FlipCardType::Big}) {
    Size size = SizeOf(type);
    if (*size.barWin) (*size.barWin)->SetActive(false);
    size.flipped->clear();
    if (*size.bar) (*size.bar)->SetLocalScale(engine::Vector3::one());
    *size.coins = 0;
    *size.faceDown = 0;
    for (auto& pip : *size.pips)
      if (pip) pip->Deactivate();
  }
  doubleCard = nullptr;
  doubleAmount = 0;
  hasDoneFLip = false;
  // A factor of 1 takes back the doubled amounts and the highlight colour of the last round.
  WriteValues(1);
}

void FlipCardPanel::CountDealt(FlipCardType type) {
  if (type == FlipCardType::Double)
    ++doubleAmount;
  else
    ++*SizeOf(type).faceDown;
}

void FlipCardPanel::Deal() {
  for (auto& card : goblinCards)
    if (card) card->Initialize(*this);
}

void FlipCardPanel::Shuffle() {
  if (!cardContainer) return;
  std::vector<engine::Transform*> children;
  for (int i = 0; i < cardContainer->childCount(); ++i) children.push_back(cardContainer->GetChild(i));
  // Swaps each position with a random one at or below it. The upper bound is i + 1 so that a card
  // may also stay where it is, which keeps the orders equally likely.
  for (int i = static_cast<int>(children.size()) - 1; i >= 1; --i)
    std::swap(children[static_cast<size_t>(i)], children[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
  for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
  LayOut(children);
}

// Centres the grid, and a short last row within it. Twelve cards in 5 columns make 3 rows: the
// first row sits one cell above the centre, and the last holds 2 cards at half a cell left and
// right. At least one column is assumed, which avoids a division by zero.
void FlipCardPanel::LayOut(const std::vector<engine::Transform*>& cards) {
  const int columns = std::max(1, gridColumns);
  const int count = static_cast<int>(cards.size());
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    auto* rect = dynamic_cast<engine::RectTransform*>(cards[static_cast<size_t>(i)]);
    if (rect == nullptr) continue;
    const int column = i % columns, row = i / columns;
    const int inRow = std::min(columns, count - row * columns);
    rect->SetAnchoredPosition({(static_cast<float>(column) - (inRow - 1) * 0.5f) * gridCell.x,
                               ((rows - 1) * 0.5f - static_cast<float>(row)) * gridCell.y});
  }
}

void FlipCardPanel::WriteAmounts() {
  const std::pair<engine::Ref<engine::Text>*, int> texts[] = {
      {&textSmallAmount, smallAmount}, {&textMediumAmount, mediumAmount}, {&textBigAmount, bigAmount},
      {&textDoubleAmount, doubleAmount}};
  for (auto& [text, amount] : texts)
    if (*text) (*text)->SetText(std::to_string(amount));
}

// Changes the displayed amounts alone; the stored rewards stay undoubled, and the server learns of
// a double through the claim's own flag.
void FlipCardPanel::WriteValues(int factor) {
  for (FlipCardType type : {FlipCardType::Small, FlipCardType::Medium, FlipCardType::Big}) {
    Size size = SizeOf(type);
    if (!*size.valueText) continue;
    (*size.valueText)->SetText(std::to_string(*size.value * factor));
    (*size.valueText)->SetColor(textNormalColor);
  }
}

void FlipCardPanel::CheckMatch(GoblinCard& card) {
  // A double card advances no size. It doubles the shown values and is kept so that it can be
  // highlighted with the winning cards.
  if (card.cardType == FlipCardType::Double) {
    --doubleAmount;
    if (flipCardEvent) flipCardEvent->isDoubleFlip = true;
    WriteValues(2);
    for (auto* holder : {&textSmallContainer, &textMediumContainer, &textBigContainer})
      if (*holder) engine::Tweens::PunchScale(**holder, {1.1f, 1.1f, 1.1f}, 0.3f, 5, 0.5f);
    doubleCard = &card;
  } else {
    Size size = SizeOf(card.cardType);
    --*size.faceDown;
    ++*size.coins;
    for (auto& pip : *size.pips)
      if (pip && !pip->HasBeenActivated()) {
        pip->Activate();
        break;
      }
    size.flipped->emplace_back(&card);
  }
  WriteAmounts();
  for (FlipCardType type : {FlipCardType::Small, FlipCardType::Medium, FlipCardType::Big}) {
    Size size = SizeOf(type);
    // Three coins of one size win. Once the flag is set, the remaining sizes are skipped and no
    // second claim starts.
    if (*size.coins < 3 || hasDoneFLip) continue;
    if (*size.bar) engine::Tweens::Scale(**size.bar, 1.3f, 0.2f).SetEase(engine::Ease::OutBack);
    if (*size.barWin) (*size.barWin)->SetActive(true);
    Forget(ShowReward(type));
    if (*size.valueText) (*size.valueText)->SetColor(textHighlightColor);
    for (auto& won : *size.flipped)
      if (won) won->Highlight();
    if (doubleCard) doubleCard->Highlight();
    hasDoneFLip = true;
  }
  // After a win the cards still face down are locked, so no further flip can alter the counts
  // while the claim runs.
  if (hasDoneFLip)
    for (auto& other : goblinCards)
      if (other && !other->IsFlipped()) other->LockCard();
}

engine::Task<void> FlipCardPanel::ShowReward(FlipCardType cardType) {
  EventsManager* events = EventsManager::GetInstance();
  // Read once before the first wait, so the retries claim for the same event.
  const std::string eventId = events ? events->GetCurrentEventId() : "";
  const bool isDouble = flipCardEvent && flipCardEvent->isDoubleFlip;
  for (;;) {
    auto [success, coins] = co_await JourneyBackendApi::GetFlipCardReward(eventId, cardType, isDouble);
    // With apiTry at 3, a failing claim is sent four times with two seconds between tries, then
    // settled as refused.
    if (success || apiTry <= 0) {
      if (flipCardEvent) {
        flipCardEvent->goldAmount = *SizeOf(cardType).value;
        flipCardEvent->SettleClaim(success, coins);
      }
      if (coins > 0)
        if (RewardManager* rewards = RewardManager::GetInstance()) rewards->RewardCoin(coins, false, "", false);
      break;
    }
    co_await engine::Delay(2000);
    --apiTry;
  }
  _claimSettled = true;
  // Leaves the winning bar and cards on view for two seconds before the reset clears them and the
  // event hides the panel.
  co_await engine::Delay(2000);
  ResetCounter();
  if (flipCardEvent) flipCardEvent->EndEventSequence();
}

}  // namespace OrvaneTeam
