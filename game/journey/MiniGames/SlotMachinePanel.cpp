/*
 * Drives the machine's screen through two steps, opening and spinning, each guarded by a flag.
 * PlayEvent grows the machine and then shows the spin button; Spin starts the reels, waits,
 * shrinks the machine and tells the event to finish. The event feeds results back through
 * CoinSumTextUpdate and PentaOn. OnEnable resets the flags, the sum and the scales, so one showing
 * allows one spin.
 */
#include "journey/MiniGames/SlotMachinePanel.h"

#include <memory>

#include "engine/core/Find.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "journey/MiniGames/CoinRollSlot.h"
#include "journey/MiniGames/SlotMachineEvent.h"
#include "journey/Squad/RunSquad.h"

namespace OrvaneTeam {
namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void SlotMachinePanel::Start() {
  Panel::Start();
  engine::Ref<SlotMachinePanel> self(this);
  if (openTreasureBtn) openTreasureBtn->onClick().AddListener([self] {
    if (self) self->PlayEvent();
  });
  if (spinBtn) spinBtn->onClick().AddListener([self] {
    if (self) self->StartRoutine(self->Spin());
  });
}

void SlotMachinePanel::OnEnable() {
  Panel::OnEnable();
  SetShown(background, false);
  if (Machine) Machine->SetLocalScale(engine::Vector3::zero());
  if (pentaIcon) pentaIcon->SetLocalScale(engine::Vector3::zero());
  _shownSum = 0;
  if (coinSumText) coinSumText->SetText("0");
  SetShown(spinBtn, false);
  SetShown(openTreasureBtn, true);
  _opened = false;
  _spun = false;
}

void SlotMachinePanel::PlayEvent() {
  if (_opened) return;
  _opened = true;
  SetShown(background, true);
  if (auto* squad = engine::FindObjectOfType<RunSquad>()) squad->StopMove();
  SetShown(openTreasureBtn, false);
  if (!Machine) return;
  engine::Ref<SlotMachinePanel> self(this);
  // The spin button appears only when the growth is done, which keeps this tween clear of the
  // shrinking one in Spin.
  engine::Tweens::Scale(*Machine, 1.5f, 0.25f).SetEase(engine::Ease::InOutCubic).OnComplete([self] {
    if (self) SetShown(self->spinBtn, true);
  });
}

engine::Routine SlotMachinePanel::Spin() {
  if (_spun) co_return;
  _spun = true;
  SetShown(spinBtn, false);
  CoinRollSlot* reels[] = {slot1.get(), slot2.get(), slot3.get()};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) co_await engine::WaitForSeconds{0.1f};
    if (reels[i]) reels[i]->SetLoopRoll(true);
  }
  const float stops[] = {1.0f, 2.0f, 4.0f};
  // Started as separate routines, the rolls run side by side instead of one after another.
  for (int i = 0; i < 3; ++i)
    if (reels[i]) reels[i]->StartRoutine(reels[i]->StartRoll(stops[i]));
  // The event reports the reel kinds it holds when this routine ends, so the third result has to
  // arrive before then.
  co_await engine::WaitForSeconds{5.0f};
  // The flag is shared because the tween callbacks may outlive this routine. OnKill sets it too,
  // or a killed tween would leave the wait below hanging; with no Machine it starts true.
  auto closed = std::make_shared<bool>(!Machine);
  if (Machine)
    engine::Tweens::Scale(*Machine, 0.0f, 0.35f)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([closed] { *closed = true; })
        .OnKill([closed] { *closed = true; });
  co_await engine::WaitUntil{[closed] { return *closed; }};
  SetShown(background, false);
  if (slotMachineEvent) slotMachineEvent->EndEventSequence();
}

void SlotMachinePanel::PentaOn() {
  if (pentaIcon) engine::Tweens::Scale(*pentaIcon, 1.0f, 1.0f).SetEase(engine::Ease::InOutCubic);
}

void SlotMachinePanel::CoinSumTextUpdate(int value) {
  _shownSum += value;
  if (coinSumText) coinSumText->SetText(std::to_string(_shownSum));
}

}  // namespace OrvaneTeam
