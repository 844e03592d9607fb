/*
 * Draws a prize slice, turns the disc to it and applies the prize. Init must run after wheelPieces
 * is filled, because it derives the angles and the drawable indices that Spin relies on. Spin
 * fixes the slice before the disc moves; the tween only shows the result and then hands the piece
 * to SpinEnd. From there the effect goes to the event hub, and DoneSpin shrinks the wheel and
 * gives control back to the event.
 */
#include "journey/Events/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/FortuneWheelEvent.h"
#include "journey/Events/FortuneWheelPanel.h"
#include "journey/SkillChoice/StatBuffCard.h"
#include "journey/StoryGameUI/JourneyNumberText.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator(std::random_device{}());
  return generator;
}
// Equal bounds give 0 instead of a division by zero, and values outside the bounds are clamped.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// With eight slices, angle is 45 and padding 16.875, so index 2 gives -73.125 and -106.875. The
// first value is the larger one.
std::pair<float, float> FortuneWheel::StopRange(int index, float angle, float padding) {
  const float a = -(angle * static_cast<float>(index));
  return {std::fmod(a + padding, 360.0f), std::fmod(a - padding, 360.0f)};
}

// The seconds also serve as the number of turns: 8 seconds and r = -90 give 2880 - 90 = 2790. A
// positive r, which StopRange yields only around slice 0, is cut to the whole turns, so the disc
// then stops at that slice's centre.
float FortuneWheel::TotalAngle(float r, int spinSeconds) {
  const float turns = 360.0f * static_cast<float>(spinSeconds);
  return std::min(r + turns, turns);
}

int FortuneWheel::SliceAt(float discZ, float angle, int pieces) {
  if (pieces <= 0 || angle <= 0) return 0;
  // Slice i is drawn turned by -angle * i, so the disc turned by +angle * i brings it under the pointer.
  float z = std::fmod(discZ, 360.0f);
  // The remainder keeps the sign of discZ, so -10 becomes 350. Adding half a slice before dividing
  // lets slice 0 cover both sides of zero: with eight slices, 350 gives 372.5 / 45, floored to 8,
  // and 8 % 8 is 0.
  if (z < 0) z += 360.0f;
  return static_cast<int>(std::floor((z + angle / 2) / angle)) % pieces;
}

void FortuneWheel::Awake() {
  // A draw that was set beforehand is kept. The count must be at least 1, or the distribution's
  // range is invalid.
  if (!randomIndex) randomIndex = [](int count) { return std::uniform_int_distribution<int>(0, count - 1)(Generator()); };
  if (!randomRange)
    randomRange = [](float from, float to) {
      // StopRange returns the larger bound first, while the distribution needs them in ascending
      // order.
      if (from > to) std::swap(from, to);
      return std::uniform_real_distribution<float>(from, to)(Generator());
    };
}

void FortuneWheel::OnEnable() {
  if (wheelCircle) wheelCircle->SetLocalRotation(engine::Quaternion::identity());
}

void FortuneWheel::Start() {
  if (prizeLayout) prizeLayout->SetActive(false);
  engine::Ref<FortuneWheel> self(this);
  if (rerollBtn) rerollBtn->onClick().AddListener([self] {
    if (self) self->ReRollWheel();
  });
  if (confirmBtn) confirmBtn->onClick().AddListener([self] {
    if (self) self->ConfirmFortune();
  });
  if (FortuneWheelEvent* event = ActiveEvent()) fortuneWheelEvent = event;
}

// The event of the panel on screen comes first and the wheel's own reference is the fallback. The
// result can be null, so callers check it.
FortuneWheelEvent* FortuneWheel::ActiveEvent() const {
  HUDSystem* hud = HUDSystem::Existing();
  FortuneWheelPanel* panel = hud ? hud->GetActivePanel<FortuneWheelPanel>() : nullptr;
  if (panel != nullptr && panel->fortuneWheelEvent) return panel->fortuneWheelEvent.get();
  return fortuneWheelEvent.get();
}

void FortuneWheel::Init() {
  const int count = static_cast<int>(wheelPieces.size());
  // Whole-number division: 8 slices get 45 degrees each, while 7 get 51.
  pieceAngle = count > 0 ? static_cast<float>(360 / count) : 0.0f;
  halfPieceAngle = pieceAngle / 2;
  // Stops stay within three quarters of the half slice: of 22.5 degrees 16.875 are used, which
  // keeps the pointer 5.625 away from either edge.
  halfPieceAngleWithPaddings = halfPieceAngle - halfPieceAngle * 0.25f;
  if (prizeLayout) prizeLayout->SetActive(false);

  // Slices are created on the first call only. Later calls renew the angles and drawable indices
  // but leave the drawn slices as they are, so pieces should keep their count and order.
  if (!isInit) {
    isInit = true;
    engine::GameObject* prefab = wheelPiecePrefab.empty() ? nullptr : engine::Templates::Get(wheelPiecePrefab);
    if (prefab == nullptr) engine::Debug::LogError("Missing wheel slice template " + wheelPiecePrefab);
    // More slices mean smaller ones: 8 between 2 and 12 gives t = 0.6, so the size lies 0.4 of the
    // way from minimum to maximum, about 106 by 173.
    const float t = InverseLerp(static_cast<float>(piecesMin), static_cast<float>(piecesMax), static_cast<float>(count));
    const engine::Vector2 size{Lerp(pieceMinSize.x, pieceMaxSize.x, 1 - t), Lerp(pieceMinSize.y, pieceMaxSize.y, 1 - t)};
    for (int i = 0; prefab != nullptr && i < count; ++i) {
      const FortuneWheelPiece& piece = wheelPieces[static_cast<size_t>(i)];
      engine::GameObject* slice = engine::Instantiate(prefab, wheelPiecesParent.get(), false);
      if (slice == nullptr) continue;
      slice->SetName("Slice" + std::to_string(i));
      slice->SetActive(true);
      // The template's first child holds the content, whose children are taken by position: label,
      // icon, amount.
      if (slice->transform().childCount() > 0) {
        engine::Transform* content = slice->transform().GetChild(0);
        if (auto* rect = content->gameObject().GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
        auto childText = [content](int n) -> engine::Text* {
          return n < content->childCount() ? content->GetChild(n)->gameObject().GetComponent<engine::Text>() : nullptr;
        };
        if (engine::Text* label = childText(0)) {
          label->SetText(piece.Label);
          // These colours follow the position, not the prize. Reordering the rows in
          // FortuneWheelEvent::WheelItemsPoolSetup moves them to other prizes.
          if (i == 4) label->SetColor(engine::Color{0xCC / 255.0f, 0x2B / 255.0f, 0x0A / 255.0f, 1});
          if (i == 0) label->SetColor(engine::Color{1, 1, 0x31 / 255.0f, 1});
        }
        if (content->childCount() > 1)
          if (auto* icon = content->GetChild(1)->gameObject().GetComponent<engine::Image>()) icon->SetSprite(piece.Icon);
        if (engine::Text* amount = childText(2)) amount->SetText(std::to_string(piece.Amount));
      }
      slice->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -pieceAngle * static_cast<float>(i)));
    }
  }

  // Rebuilt on every set-up, so a reused wheel never counts a slice twice.
  nonZeroChancesIndices.clear();
  // Chance works as a switch here: a slice above zero can be drawn, and the size of the number
  // gives it no extra weight in Spin.
  for (int i = 0; i < count; ++i)
    if (wheelPieces[static_cast<size_t>(i)].Chance > 0) nonZeroChancesIndices.push_back(i);
  if (nonZeroChancesIndices.empty()) engine::Debug::LogError("You can't set all pieces chance to zero");
  if (audioSource) {
    audioSource->SetClip(tickAudioClip);
    audioSource->SetVolume(volume);
    audioSource->SetPitch(pitch);
  }
}

float FortuneWheel::DiscAngle() const {
  if (!wheelCircle) return 0;
  float z = wheelCircle->eulerAngles().z;
  z = std::fmod(z, 360.0f);
  return z < 0 ? z + 360.0f : z;
}

void FortuneWheel::Spin() {
  tempPiece.reset();
  // A call during a running spin is dropped, so only one tween turns the disc at a time.
  if (_isSpinning || wheelPieces.empty()) return;
  _isSpinning = true;
  if (onSpinStartEvent) onSpinStartEvent();

  FortuneWheelEvent* event = ActiveEvent();
  // The event can limit the draw to the first slices. The clamp below keeps the index valid when
  // the wheel holds fewer slices than the event states.
  const int range = std::max(1, event ? event->WheelPieceAmount() : static_cast<int>(wheelPieces.size()));
  int index = std::clamp(randomIndex(range), 0, static_cast<int>(wheelPieces.size()) - 1);
  if (wheelPieces[static_cast<size_t>(index)].Chance <= 0 && !nonZeroChancesIndices.empty())
    index = nonZeroChancesIndices[static_cast<size_t>(
        std::clamp(randomIndex(static_cast<int>(nonZeroChancesIndices.size())), 0,
                   static_cast<int>(nonZeroChancesIndices.size()) - 1))];
  // A copy travels with the tween, so changing wheelPieces during the spin cannot change the
  // prize.
  FortuneWheelPiece piece = wheelPieces[static_cast<size_t>(index)];

  const auto [left, right] = StopRange(index, pieceAngle, halfPieceAngleWithPaddings);
  // The end angle is absolute, so the disc's starting angle does not affect the result. A total of
  // 2790 ends at -2790, which is the same as 90 degrees and, with eight slices, puts slice 2 under
  // the pointer.
  const float total = TotalAngle(randomRange(left, right), spinDuration);
  _prevAngle = _currentAngle = DiscAngle();
  // Starting with false keeps the first half-slice step silent; the second one ticks.
  _isIndicatorOnTheLine = false;
  const float from = wheelCircle ? wheelCircle->eulerAngles().z : 0.0f;
  engine::Ref<FortuneWheel> self(this);
  _spinTween = engine::Tweens::Float(from, -total, static_cast<float>(spinDuration), [self](float z) {
                 if (!self) return;
                 if (self->wheelCircle) self->wheelCircle->SetRotation(engine::Quaternion::Euler(0, 0, z));
                 // One tick for every second half-slice of travel.
                 if (std::fabs(self->_prevAngle - self->_currentAngle) >= self->halfPieceAngle) {
                   if (self->_isIndicatorOnTheLine && self->audioSource) self->audioSource->PlayOneShot(self->tickAudioClip);
                   self->_prevAngle = self->_currentAngle;
                   self->_isIndicatorOnTheLine = !self->_isIndicatorOnTheLine;
                 }
                 self->_currentAngle = self->DiscAngle();
               })
                   .SetEase(engine::Ease::InOutQuart)
                   .OnComplete([self, piece] {
                     if (self) self->SpinEnd(piece);
                   });
}

void FortuneWheel::SpinEnd(FortuneWheelPiece piece) {
  // Stored before DoneSpin starts, because the event's EndEventSequence builds the reward from it.
  if (FortuneWheelEvent* event = ActiveEvent()) event->chosenPiece = piece;
  engine::Debug::Log("Player gets: " + piece.Label);
  tempPiece.reset();
  engine::Ref<FortuneWheel> self(this);
  if (auto* hub = CustomEventSystem::GetInstance())
    hub->FortuneWheelApply(piece.AdjustTypes, piece.adjustAmount, piece.Attribute, [self] {
      if (self) self->GotCommonSkill();
    });
  // The card slice carries no stat amount, so it gets no story line here; GotCommonSkill deals
  // with it.
  if (piece.Attribute != FortuneWheelAttribute::commonSkill) {
    const RewardType type = FortuneWheelEvent::RewardOf(piece.Attribute);
    const float amount = piece.AdjustTypes == FortuneWheelAdjustTypes::debuff ? -piece.adjustAmount : piece.adjustAmount;
    // Amounts above 1 are absolute and the rest are fractions: 35 stays 35, while 0.07 is told as
    // 7%.
    const std::string text = piece.adjustAmount > 1
                                 ? "Wheel of Fortune gives you: " + JourneyNumberText(piece.adjustAmount) + " " +
                                       engine::EnumToString(type)
                                 : "Wheel of Fortune gives you: " + JourneyNumberText(piece.adjustAmount * 100) + "% " +
                                       engine::EnumToString(type);
    ChoiceDaySteps::Story(text, {{type, amount}});
  }
  StartRoutine(DoneSpin());
  // The start listener serves a single spin and must be set again for the next one.
  onSpinStartEvent = nullptr;
  _isSpinning = false;
  onSpinEndEvent = nullptr;
}

void FortuneWheel::GotCommonSkill() {
  if (commonBuffs.empty()) {
    engine::Debug::LogWarning("No common buffs assigned!");
    return;
  }
  const int count = static_cast<int>(commonBuffs.size());
  const auto& chosen = commonBuffs[static_cast<size_t>(std::clamp(randomIndex(count), 0, count - 1))];
  if (!chosen) return;
  // The wheel's own copy: the card stays unchanged for the next wheel.
  auto card = std::static_pointer_cast<StatBuffCard>(chosen->Clone());
  // The event passes this same copy on to the reward popup.
  if (FortuneWheelEvent* event = ActiveEvent()) event->cardCommonBuff = card;
  commonSkillName = card->name;
  commonSkillDes = card->notifDes;
  card->ApplySkillEffect();
}

engine::Routine FortuneWheel::DoneSpin() {
  // Only a spin made through ReRollWheel gets this pause before the wheel disappears.
  if (hasReroll) co_await engine::WaitForSeconds{1.5f};
  hasReroll = false;
  if (prizeLayout) prizeLayout->SetActive(false);
  transform().SetLocalScale({0, 0, 0});
  if (FortuneWheelEvent* event = ActiveEvent()) {
    // EndEventSequence hides the panel that ActiveEvent asks first, so the event is kept in the
    // fallback reference beforehand.
    fortuneWheelEvent = event;
    event->EndEventSequence();
  }
}

// Spin clears tempPiece, so a re-roll gives up the held slice.
void FortuneWheel::ReRollWheel() {
  hasReroll = true;
  if (rerollBtn) rerollBtn->gameObject().SetActive(false);
  if (confirmBtn) confirmBtn->gameObject().SetActive(false);
  Spin();
}

void FortuneWheel::ConfirmFortune() {
  if (rerollBtn) rerollBtn->gameObject().SetActive(false);
  if (confirmBtn) confirmBtn->gameObject().SetActive(false);
  hasReroll = false;
  // A spin's end clears the held slice: without one there is nothing to apply.
  if (!tempPiece) return;
  // Taking the piece out empties tempPiece in the same step, so a second press finds nothing to
  // apply.
  const FortuneWheelPiece piece = *std::exchange(tempPiece, std::nullopt);
  engine::Ref<FortuneWheel> self(this);
  if (auto* hub = CustomEventSystem::GetInstance())
    hub->FortuneWheelApply(piece.AdjustTypes, piece.adjustAmount, piece.Attribute, [self] {
      if (self) self->GotCommonSkill();
    });
  StartRoutine(DoneSpin());
}

}  // namespace OrvaneTeam
