#pragma once
// The screens the home screen's buttons open that are built later. Each is only a panel type, so the panel
// manager can be asked for it; while no template is registered it logs that it has no such panel. Delete an
// entry here when its screen arrives.
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

class SettingPanel : public Panel {};
class PlayerInfoPopupUI : public Panel {};
class DungeonPanel : public Panel {};
class QuestPanel : public Panel {};
class LeaderBoardPanel : public Panel {};
class InventoryPanel : public Panel {};
class Login7DaysPanel : public Panel {};
class IdleFeaturePanel : public Panel {};
class MintPanel : public Panel {};
class ForgePanel : public Panel {};
class WalletInfoPanel : public Panel {};

}  // namespace OrvaneTeam
