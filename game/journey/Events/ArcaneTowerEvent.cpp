/*
 * Greets the squad with a story line when the day is injected, then hands the day to
 * ArcaneTowerPanel, which runs the choices and ends it. The panel calls back into
 * ShowTextComeEvent for its lines; without a story UI that routine ends at once.
 */
#include "journey/Events/ArcaneTowerEvent.h"

#include "journey/Events/ArcaneTowerPanel.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void ArcaneTowerEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  if (StorylineUI* story = StorylineUI::GetInstance()) story->ShowStoryUI(TextWellcome, {}, _dayConfigEntity, true);
}

void ArcaneTowerEvent::StartEventSequence() {
  if (ArcaneTowerPanel* panel = HUDSystem::Instance()->Show<ArcaneTowerPanel>(ShowType::KeepCurrent, true)) {
    panel->SetEvent(this);
    panel->PlayEvent();
  }
}

engine::Routine ArcaneTowerEvent::ShowTextComeEvent(std::string text, bool) {
  StorylineUI* story = StorylineUI::GetInstance();
  if (story == nullptr) co_return;
  co_await story->ShowStoryUIAndWait(std::move(text), {}, std::nullopt, false);
}

}  // namespace OrvaneTeam
