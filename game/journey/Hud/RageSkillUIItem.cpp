/*
 * Fills the banner from the hero's configured art, shows it at full opacity, then fades it out and
 * reports completion through the callback. With no art or no canvas group it reports at once, so a
 * waiting queue moves on.
 */
#include "journey/Hud/RageSkillUIItem.h"

#include "engine/animation/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void RageSkillUIItem::ShowRageSkill(CharacterName characterName, std::function<void()> callback) {
  const ChracterRageSkillData* data = nullptr;
  if (config) {
    auto it = config->Data.find(characterName);
    if (it != config->Data.end()) data = &it->second;
  }
  if (data == nullptr || !canvasGroup) {
    if (callback) callback();
    return;
  }
  if (chamIcon) chamIcon->SetSprite(data->characterAvartar);
  if (rageSkillItem) rageSkillItem->SetSprite(data->iconRageSkill);
  if (txtSkillName) txtSkillName->SetText(data->skillName);
  // A fade left from the previous banner would keep lowering the alpha that the next line sets to
  // 1.
  engine::Tween::KillAll(*canvasGroup);
  canvasGroup->SetAlpha(1);
  if (animator) animator->Play("Active");
  // Real time: the banner keeps its pace through a pause or a faster game.
  engine::Tweens::Fade(*canvasGroup, 0.0f, kFadeSeconds)
      .SetDelay(kShowSeconds)
      .SetUpdate(true)
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

}  // namespace OrvaneTeam
