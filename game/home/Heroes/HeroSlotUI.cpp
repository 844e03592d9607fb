/*
 * Controls how one hero widget looks and reacts, without knowing the panel around it. The three
 * named looks all go through SetLook, which sets every part each time, so they can follow one
 * another in any order.
 */
#include "home/Heroes/HeroSlotUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

// A space goes in where a lowercase letter meets a capital: "IronWolf" becomes "Iron Wolf". A run
// of capitals or a digit before a capital is not split.
std::string HeroSlotUI::DisplayName(CharacterName name) {
  const std::string raw(engine::EnumToString(name));
  std::string out;
  out.reserve(raw.size() + 4);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out += raw[i];
    const bool lower = raw[i] >= 'a' && raw[i] <= 'z';
    if (lower && i + 1 < raw.size() && raw[i + 1] >= 'A' && raw[i + 1] <= 'Z') out += ' ';
  }
  return out;
}

void HeroSlotUI::SetLook(bool selected, float shade, bool touch) {
  if (selectedImage) selectedImage->gameObject().SetActive(selected);
  const engine::Color colour{shade, shade, shade, 1};
  for (engine::Image* image : {heroRarityImage.get(), imgStar.get(), heroTypeIcon.get(), heroIcon.get()})
    if (image != nullptr) image->SetColor(colour);
  for (engine::Text* text : {starNumberText.get(), nameText.get()})
    if (text != nullptr) text->SetColor(colour);
  if (onTouchButton) onTouchButton->SetInteractable(touch);
}

void HeroSlotUI::Normal() { SetLook(false, 1.0f, true); }
void HeroSlotUI::Highlight() { SetLook(true, 1.0f, true); }
void HeroSlotUI::GrayOut() { SetLook(false, 0.5f, false); }

void HeroSlotUI::Shake() {
  engine::RectTransform* rect = targetShake ? targetShake.get() : dynamic_cast<engine::RectTransform*>(&transform());
  if (rect == nullptr) return;
  // Running tweens are stopped before x is read; a position caught in mid-shake would otherwise
  // become the new resting place.
  engine::Tween::KillAll(*rect, true);
  const float x = rect->anchoredPosition().x;
  auto sequence = engine::Sequence::Create();
  // From x = 100 with an offset of 5 the stops would be 95, 105, 95, 105 and 100, so the widget
  // ends where it began.
  for (float to : {x - kShakeOffset, x + kShakeOffset, x - kShakeOffset, x + kShakeOffset, x})
    sequence.Append(engine::Tweens::AnchorPosX(*rect, to, kShakeStep));
  sequence.SetTarget(*rect);
}

}  // namespace OrvaneTeam
