#pragma once
#include <functional>

#include "ui_shell/ClosablePanel.h"

namespace OrvaneTeam {

// The home screen's bottom tab bar, as far as the UI shell uses it: which tab is current, and the jump to
// the Shop tab. The home subsystem owns the full tab bar.
class BottomPanel : public ClosablePanel<BottomPanel> {
 public:
  enum class Tab { Home = 0, Shop = 1, Other = 2 };

  Tab currentTab() const { return currentTab_; }
  void SetCurrentTab(Tab tab) { currentTab_ = tab; }
  // Makes Shop the current tab, then runs the action; nothing at all when Shop is already current.
  void ActiveShopButton(std::function<void()> onClickAction) {
    if (currentTab_ == Tab::Shop) return;
    currentTab_ = Tab::Shop;
    if (onClickAction) onClickAction();
  }

 private:
  Tab currentTab_ = Tab::Home;
};

}  // namespace OrvaneTeam
