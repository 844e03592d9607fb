/*
 * Plays the parts of a UIAnimation as tweens and stops or rewinds them later. No handles are kept:
 * a tween is found again by an id built from the target, the animation type and the action, so
 * starting and stopping must use the same type. Each play method puts its start value on the
 * target at once and hands the tween to PlayPart, which adds the timing and the id.
 */
#include "ui_shell/ButtonBehaviour/UIAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {
namespace {

// The actions that stopping and rewinding go through; a new kind of part has to be added here or
// its tweens would keep running.
constexpr AnimationAction kActions[] = {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale,
                                        AnimationAction::Fade};

// Wraps the part in a sequence of its own, which carries the id. The delay sits on the inner
// tween, so the sequence covers the wait as well.
void PlayPart(engine::RectTransform& target, AnimationType type, AnimationAction action, engine::Tween part,
              float delay, engine::Ease ease) {
  part.SetDelay(delay).SetEase(ease).SetUpdate(true);
  engine::Sequence::Create()
      .SetId(UIAnimator::GetTweenId(target, type, action))
      .SetUpdate(true)
      .SetTarget(target)
      .Append(part);
}

}  // namespace

// Including the type keeps kinds apart: stopping the punch tweens of a target leaves its tweens of
// another type running.
std::string UIAnimator::GetTweenId(const engine::RectTransform& target, AnimationType type, AnimationAction action) {
  return std::to_string(target.GetInstanceID()) + "-" + engine::EnumToString(type) + "-" +
         engine::EnumToString(action);
}

void UIAnimator::Move(engine::RectTransform* target, const UIAnimation& animation) {
  const auto& p = animation.Move;
  if (target == nullptr || !p.Enabled) return;
  // Set right away and not after the delay, so the target already sits at From while it waits.
  target->SetAnchoredPosition3D(p.From);
  PlayPart(*target, animation.AnimationType, AnimationAction::Move, engine::Tweens::AnchorPos3D(*target, p.To, p.Duration),
           p.StartDelay, p.Ease);
}

void UIAnimator::Rotate(engine::RectTransform* target, const UIAnimation& animation) {
  const auto& p = animation.Rotate;
  if (target == nullptr || !p.Enabled) return;
  target->SetLocalEulerAngles(p.StartRotation);
  PlayPart(*target, animation.AnimationType, AnimationAction::Rotate,
           engine::Tweens::LocalRotate(*target, p.TargetRotation, p.Duration), p.StartDelay, p.Ease);
}

void UIAnimator::Scale(engine::RectTransform* target, const UIAnimation& animation) {
  const auto& p = animation.Scale;
  if (target == nullptr || !p.Enabled) return;
  target->SetLocalScale(p.StartScale);
  PlayPart(*target, animation.AnimationType, AnimationAction::Scale,
           engine::Tweens::Scale(*target, p.ScaleTarget, p.Duration), p.StartDelay, p.Ease);
}

void UIAnimator::Fade(engine::RectTransform* target, const UIAnimation& animation) {
  const auto& p = animation.Fade;
  if (target == nullptr || !p.Enabled) return;
  auto* group = target->GetComponent<engine::CanvasGroup>();
  // Fading works on the alpha of a canvas group, so a target without one gets it here.
  if (group == nullptr) group = target->gameObject().AddComponent<engine::CanvasGroup>();
  // Keeps both ends in the alpha range: a FadeTarget of 1.5 becomes 1.
  const float start = std::clamp(p.FadeStart, 0.0f, 1.0f);
  const float end = std::clamp(p.FadeTarget, 0.0f, 1.0f);
  group->SetAlpha(start);
  PlayPart(*target, animation.AnimationType, AnimationAction::Fade, engine::Tweens::Fade(*group, end, p.Duration),
           p.StartDelay, p.Ease);
}

// Covers the four actions of one type. With `complete` set, the tweens jump to their end values
// instead of stopping halfway.
void UIAnimator::StopAnimations(engine::RectTransform* target, AnimationType type, bool complete) {
  if (target == nullptr) return;
  for (auto action : kActions) engine::Tween::KillById(GetTweenId(*target, type, action), complete);
}

// Takes the tweens back to their beginning through the same ids; it does not remove them.
void UIAnimator::ResetAnimations(engine::RectTransform* target, AnimationType type) {
  if (target == nullptr) return;
  for (auto action : kActions) engine::Tween::RewindById(GetTweenId(*target, type, action));
}

void UIAnimator::ResetCanvasGroup(engine::RectTransform* target, bool interactable, bool blocksRaycasts) {
  if (target == nullptr) return;
  // Unlike Fade, this does not add a missing group, and it leaves the alpha alone.
  if (auto* group = target->GetComponent<engine::CanvasGroup>()) {
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocksRaycasts);
  }
}

}  // namespace OrvaneTeam
