/*
 * Plays the reveal of one card view: the background grows, the content fades in, the avatar slides
 * into place and the description follows. Awake records the laid-out positions as end points,
 * OnEnable puts everything back to the hidden start, and PlayRoutine runs the steps. Frame times
 * are unscaled, so a paused game does not stop them, and the deltaTime factor sets their speed.
 */
#include "journey/SkillChoice/SkillPrefabUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {
namespace {
// Adds the group when the block lacks one, so a fade always has something to act on.
engine::CanvasGroup* GroupOf(engine::RectTransform* block) {
  if (block == nullptr) return nullptr;
  auto* group = block->gameObject().GetComponent<engine::CanvasGroup>();
  return group ? group : block->gameObject().AddComponent<engine::CanvasGroup>();
}
}  // namespace

// Must read the layout before OnEnable moves the blocks, or the start positions would be recorded
// as the end points.
void SkillPrefabUI::Awake() {
  if (whiteBg) whiteBgTargetHeight = whiteBg->sizeDelta().y;
  if (avatar) avatarEnd = avatar->anchoredPosition();
  if (desc) descEnd = desc->anchoredPosition();
  avatarStart = avatarEnd + engine::Vector2{0, avatarOffsetY};
  descStart = descEnd + engine::Vector2{0, descOffsetY};
  avatarCg = GroupOf(avatar.get());
  descCg = GroupOf(desc.get());
}

// Views are reused between hands, so each activation has to undo the finished state of the last
// reveal.
void SkillPrefabUI::OnEnable() {
  if (whiteBg) {
    whiteBg->SetSizeDelta({whiteBg->sizeDelta().x, 100});
    whiteBg->gameObject().SetActive(false);
  }
  if (groupCommon) groupCommon->SetAlpha(0);
  if (avatar) avatar->SetAnchoredPosition(avatarStart);
  if (desc) desc->SetAnchoredPosition(descStart);
  if (avatarCg) avatarCg->SetAlpha(0);
  if (descCg) descCg->SetAlpha(0);
  _avatarStarted = false;
  char line[96];
  std::snprintf(line, sizeof line, "On Enable: %g %g %g", groupCommon ? groupCommon->alpha() : 0.0f,
                avatarCg ? avatarCg->alpha() : 0.0f, descCg ? descCg->alpha() : 0.0f);
  engine::Debug::Log(line);
}

engine::Routine SkillPrefabUI::PlayRoutine() {
  if (whiteBg) {
    whiteBg->gameObject().SetActive(true);
    for (float t = 0; t < bgGrowDuration; t += engine::Time::unscaledDeltaTime() * deltaTime) {
      const float k = bgGrowDuration > 0 ? t / bgGrowDuration : 1.0f;
      // Grows from the 100 set in OnEnable: with a target of 300, halfway gives 200.
      whiteBg->SetSizeDelta({whiteBg->sizeDelta().x, 100 + (whiteBgTargetHeight - 100) * k});
      co_await engine::NextFrame{};
    }
    whiteBg->SetSizeDelta({whiteBg->sizeDelta().x, whiteBgTargetHeight});
  }
  for (float t = 0; t < groupFadeDuration; t += engine::Time::unscaledDeltaTime() * deltaTime) {
    const float k = groupFadeDuration > 0 ? t / groupFadeDuration : 1.0f;
    if (groupCommon) groupCommon->SetAlpha(k);
    // The avatar sets off once the fade is past its half, overlapping the rest of it.
    if (k > 0.5f && !_avatarStarted && (!avatarCg || avatarCg->alpha() <= 0)) {
      _avatarStarted = true;
      StartRoutine(MoveAvatar());
    }
    co_await engine::NextFrame{};
  }
  if (groupCommon) groupCommon->SetAlpha(1);
  // A zero fade duration or one long frame can skip the halfway check, so the avatar is started
  // here at the latest.
  if (!_avatarStarted) {
    _avatarStarted = true;
    StartRoutine(MoveAvatar());
  }
  // MoveBlock finishes by writing the exact end position and full alpha, which is what this test
  // waits for. Without an avatar it passes at once.
  co_await engine::WaitUntil{[this] {
    if (!avatar) return true;
    const engine::Vector2 d = avatar->anchoredPosition() - avatarEnd;
    return (!avatarCg || avatarCg->alpha() >= 1) && d.x * d.x + d.y * d.y < 1e-10f;
  }};
  co_await MoveDesc();
}

engine::Routine SkillPrefabUI::MoveAvatar() {
  return MoveBlock(avatar.get(), avatarCg.get(), avatarStart, avatarEnd, avatarMoveDuration);
}

engine::Routine SkillPrefabUI::MoveDesc() {
  return MoveBlock(desc.get(), descCg.get(), descStart, descEnd, descMoveDuration);
}

engine::Routine SkillPrefabUI::MoveBlock(engine::RectTransform* block, engine::CanvasGroup* group, engine::Vector2 from,
                                         engine::Vector2 to, float duration) {
  // The block may be destroyed between frames, so refs are kept and tested on each step.
  engine::Ref<engine::RectTransform> rect(block);
  engine::Ref<engine::CanvasGroup> alpha(group);
  // A duration of zero skips the loop, which avoids the division and jumps straight to the end
  // state.
  for (float t = 0; t < duration; t += engine::Time::unscaledDeltaTime() * deltaTime) {
    const float k = t / duration;
    if (rect) rect->SetAnchoredPosition(from + (to - from) * k);
    if (alpha) alpha->SetAlpha(k);
    co_await engine::NextFrame{};
  }
  if (rect) rect->SetAnchoredPosition(to);
  if (alpha) alpha->SetAlpha(1);
}

}  // namespace OrvaneTeam
