#pragma once
// The screens the home screen's buttons open that are built later. Each is only a panel type, so the panel
// manager can be asked for it; while no template is registered it logs that it has no such panel. Delete an
// entry here when its screen arrives.
#include <any>
#include <functional>

#include "ui_shell/Panel.h"

namespace OrvaneTeam {

class SetupTeamPanel : public Panel {};
class SettingPanel : public Panel {};
class PlayerInfoPopupUI : public Panel {};
class DungeonPanel : public Panel {};
class QuestPanel : public Panel {};
class LeaderBoardPanel : public Panel {};
class InventoryPanel : public Panel {};
class Login7DaysPanel : public Panel {
 public:
  // False while a claim is offered; the home entry waits for it or for the panel to close.
  bool isAllRewardClaimed = false;
};
class MintPanel : public Panel {};
class ForgePanel : public Panel {};
class WalletInfoPanel : public Panel {};
class HeroSlotPanel : public Panel {
 public:
  void Init(bool) {}
};
// The once-a-day notice: its close action runs after it is hidden.
class TestNetPanel : public Panel {
 public:
  std::function<void()> callback;
  void Hide(const std::any& data) override {
    Panel::Hide(data);
    if (callback) callback();
  }
};

}  // namespace OrvaneTeam
