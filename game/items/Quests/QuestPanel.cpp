/*
 * Draws the quest screen from QuestsSystem and runs the countdown to the next UTC midnight.
 * Showing the panel and every quest update lead to Refresh, which redraws the weekly bar, the
 * daily bar and the task rows; the countdown is separate and runs from Update.
 */
#include "items/Quests/QuestPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerRecords.h"
#include "items/Inventory/TemplateCopies.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"
#include "items/Quests/QuestPanelParts/QuestWeekUI.h"
#include "items/Quests/QuestsSystem.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void QuestPanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  Refresh();
}

void QuestPanel::Refresh() {
  if (QuestWeekUI* week = _weekUI.get()) week->OnShow();
  if (QuestDayUI* day = _dayUI.get()) day->OnShow();
  RefreshTasks();
}

void QuestPanel::RefreshTasks() {
  QuestTaskUI* sample = _taskUISample.get();
  if (sample == nullptr) return;
  // Cleared before the quest system is checked, so missing progress leaves an empty list rather
  // than old rows.
  ClearCopies(sample->gameObject());
  QuestsSystem* system = QuestsSystem::Ins();
  if (system == nullptr || !system->Progress()) return;
  for (const QuestProgress& quest : system->Progress()->dailyQuests) {
    engine::GameObject* copy = AddCopy(sample->gameObject());
    if (copy == nullptr) return;
    if (auto* row = copy->GetComponent<QuestTaskUI>()) row->Show(quest);
  }
}

void QuestPanel::Update() {
  // The countdown follows the wall clock, so it runs on while the game is paused.
  const float now = engine::Time::realtimeSinceStartup();
  // Rewrites the text at most once a second. _lastUpdate starts at the lowest float, so the first
  // Update writes at once.
  if (now - _lastUpdate < 1.0f) return;
  _lastUpdate = now;
  if (_timerTxt) _timerTxt->SetText(TimeToMidnight(engine::DateTime::UtcNow()));
}

// Subtracts now from the start of the next day: 21:30:15 gives "02:29:45".
std::string QuestPanel::TimeToMidnight(const engine::DateTime& now) {
  const engine::TimeSpan left = now.Date().AddDays(1) - now;
  return fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
}

void QuestPanel::CloseBtnPressed() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<QuestPanel>();
}

}  // namespace OrvaneTeam
