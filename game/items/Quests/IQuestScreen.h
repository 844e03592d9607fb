#pragma once

namespace OrvaneTeam {

// What the quest system asks of the quest screen: a full redraw after any quest change. The quest screen
// panel implements it; the quest system finds it on the panel manager's stack or in its cache.
class IQuestScreen {
 public:
  virtual ~IQuestScreen() = default;
  virtual void OnQuestUpdated() = 0;
};

}  // namespace OrvaneTeam
