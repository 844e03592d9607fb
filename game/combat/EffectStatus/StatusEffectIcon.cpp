/*
 * Shows one status effect as an icon with stack count, category background and duration bar. Setup
 * fills in everything, while UpdateDuration alone moves the bar on the handler's fixed steps.
 */
#include "combat/EffectStatus/StatusEffectIcon.h"

#include <fmt/format.h>

#include "combat/EffectStatus/BaseStatusEffect.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void StatusEffectIcon::Setup(const BaseStatusEffect& effect, int stacks, float remainingDuration) {
  if (engine::Text* text = stacksText.get()) text->SetText(fmt::format("x{0}", stacks));
  UpdateDuration(remainingDuration, effect.Duration);
  _iconKey = effect.iconEffect;
  if (engine::Image* image = icon.get()) image->SetSprite(std::string_view(effect.iconEffect));
  // A category other than Positive or Negative gives -1, which leaves the background sprite as it
  // is, as does a listBg too short for the index.
  const int background = effect.statusEffectCategory == EffectStatusCategory::Positive   ? 0
                         : effect.statusEffectCategory == EffectStatusCategory::Negative ? 1
                                                                                          : -1;
  if (engine::Image* bg = BgIcon.get())
    if (background >= 0 && static_cast<std::size_t>(background) < listBg.size())
      bg->SetSprite(std::string_view(listBg[static_cast<std::size_t>(background)]));
}

void StatusEffectIcon::UpdateDuration(float newRemainingDuration, float totalDuration) {
  // With 3 of 12 seconds left the bar is filled to 0.25. The clamp catches a remainder just below
  // 0 on the last step, and a total of 0 shows an empty bar instead of dividing by it.
  if (engine::Image* bar = durationBar.get())
    bar->SetFillAmount(totalDuration > 0.0f ? engine::Mathf::Clamp01(newRemainingDuration / totalDuration) : 0.0f);
}

}  // namespace OrvaneTeam
