/*
 * Sets the HUD's starting state, derives the scroll and swipe locks from one camera check, and
 * runs the timed scene cover.
 */
#include "ui_shell/HUDSystem.h"

#include "engine/core/StaticRegistry.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

bool HUDSystem::isLock = false;
bool HUDSystem::TapToHideLocked = false;

namespace {
// The static flags belong to no HUD object, so they have a reset of their own besides the one in
// Start.
engine::StaticResetHook resetHud{[] {
  HUDSystem::isLock = false;
  HUDSystem::TapToHideLocked = false;
}};
}  // namespace

void HUDSystem::Start() {
  UpdateTimeExt::SpeedUp(kStartSpeed);
  StartRoutine(OpenAnim(true));
  isLock = false;
  TapToHideLocked = false;
}

void HUDSystem::UpdateActiveScroll() {
  if (isLock) return;
  bool locked = !CheckScrollCamera();
  scrollingLocked_ = locked;
  swipeLocked_ = locked;
}

bool HUDSystem::BlockByPanel() const {
  // An inactive panel does not block, even while it is still in the list.
  for (auto& p : panels)
    if (p && p->gameObject().activeSelf() && p->blockTouched) return true;
  return false;
}

engine::Routine HUDSystem::OpenAnim(bool open) {
  // Both covers must be set, although a run shows only one of them.
  if (!openAnim || !closeAnim) co_return;
  if (blockIma) blockIma->SetActive(true);
  if (open) openAnim->SetActive(true);
  else closeAnim->SetActive(true);
  // Real time: the cover also ends while the game is paused, so the blocker never stays up.
  co_await engine::WaitForSecondsRealtime{kCoverSeconds};
  // Checked again, since the objects may have been destroyed during the wait.
  if (openAnim) openAnim->SetActive(false);
  if (closeAnim) closeAnim->SetActive(false);
  if (blockIma) blockIma->SetActive(false);
}

}  // namespace OrvaneTeam
