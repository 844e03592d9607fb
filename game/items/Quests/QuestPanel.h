#pragma once
#include <any>
#include <limits>
#include <string>

#include "engine/time/DateTime.h"
#include "items/Quests/IQuestScreen.h"
#include "ui_shell/Panel.h"

namespace engine {
class Text;
}  // namespace engine

namespace OrvaneTeam {

class QuestDayUI;
class QuestTaskUI;
class QuestWeekUI;

// The quest screen: the daily quests as rows, the daily and weekly point bars, and the time to the next daily
// reset. All of it is drawn from the quest system; the screen keeps no quest state.
class QuestPanel : public Panel, public IQuestScreen {
 public:
  static constexpr const char* kTemplateKey = "QuestPanel";

  engine::Ref<QuestWeekUI> _weekUI;
  engine::Ref<QuestDayUI> _dayUI;
  engine::Ref<engine::Text> _timerTxt;
  engine::Ref<QuestTaskUI> _taskUISample;
  float _lastUpdate = std::numeric_limits<float>::lowest();

  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void Update() override;
  void Refresh();
  void RefreshTasks();
  void OnQuestUpdated() override { Refresh(); }
  void CloseBtnPressed();

  // "hh:mm:ss" from `now` to the next UTC midnight.
  static std::string TimeToMidnight(const engine::DateTime& now);
};

}  // namespace OrvaneTeam
