/*
 * Runs the tower's choice from the first buttons to the end of the day. PlayEvent opens the choice
 * and hides Next; a call-out only swaps the button group, while exploring or leaving closes the
 * choice, tells a line and goes through UpdateUI, which ends the day and hides the panel. SetEvent
 * has to come first, as the lines are told through arcaneTowerEvent.
 */
#include "journey/Events/ArcaneTowerPanel.h"

#include "engine/ui/Button.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/ArcaneTowerEvent.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/EventsManager.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
void ShowNext(bool show) {
  if (MainPanel* hud = MainPanel::GetInstance(); hud && hud->NextBtn) hud->NextBtn->gameObject().SetActive(show);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void ArcaneTowerPanel::Start() {
  Panel::Start();
  engine::Ref<ArcaneTowerPanel> self(this);
  if (btnCallout) btnCallout->onClick().AddListener([self] {
    if (self) self->OnCallout();
  });
  if (btnExplore) btnExplore->onClick().AddListener([self] {
    if (self) self->StartRoutine(self->ExploreSequence(false));
  });
  if (btnExploreAfterCallout) btnExploreAfterCallout->onClick().AddListener([self] {
    if (self) self->StartRoutine(self->ExploreSequence(true));
  });
  if (btnLeave) btnLeave->onClick().AddListener([self] {
    if (self) self->StartRoutine(self->LeaveSequence());
  });
}

void ArcaneTowerPanel::PlayEvent() {
  // True while the choice is still open. ExploreSequence and LeaveSequence clear it before they
  // first wait, so a second click finds it false and the reward is applied once.
  _choosing = true;
  SetShown(calloutOrExplore, true);
  SetShown(leaveOrExplore, false);
  ShowNext(false);
}

void ArcaneTowerPanel::OnCallout() {
  SetShown(calloutOrExplore, false);
  if (arcaneTowerEvent) arcaneTowerEvent->StartRoutine(arcaneTowerEvent->ShowTextComeEvent(textCallout, false));
  SetShown(leaveOrExplore, true);
}

engine::Routine ArcaneTowerPanel::ExploreSequence(bool hasCallout) {
  if (!_choosing) co_return;
  _choosing = false;
  if (CustomEventSystem* hub = CustomEventSystem::GetInstance()) hub->ArcaneTowerApply(hasCallout);
  SetShown(hasCallout ? leaveOrExplore : calloutOrExplore, false);
  if (arcaneTowerEvent) co_await arcaneTowerEvent->ShowTextComeEvent(hasCallout ? textExploreAfter : textExplore, false);
  if (hasCallout) co_await engine::NextFrame{};
  UpdateUI();
}

engine::Routine ArcaneTowerPanel::LeaveSequence() {
  if (!_choosing) co_return;
  _choosing = false;
  SetShown(leaveOrExplore, false);
  ShowNext(true);
  if (arcaneTowerEvent) co_await arcaneTowerEvent->ShowTextComeEvent(textLeave, false);
  UpdateUI();
}

void ArcaneTowerPanel::UpdateUI() {
  ShowNext(true);
  // The day is ended on the driver's currentEvent, not on arcaneTowerEvent. If the current event
  // is not a tower, no day is ended, yet the panel still hides.
  if (EventsManager* events = EventsManager::GetInstance())
    if (auto* tower = dynamic_cast<ArcaneTowerEvent*>(events->currentEvent.get())) tower->BaseEvent::EndEventSequence();
  HUDSystem::Instance()->Hide<ArcaneTowerPanel>();
}

}  // namespace OrvaneTeam
