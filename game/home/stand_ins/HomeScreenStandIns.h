#pragma once
// The screens the home screen's buttons open that are built later. Each is only a panel type, so the panel
// manager can be asked for it; while no template is registered it logs that it has no such panel. Delete an
// entry here when its screen arrives.
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/MintPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Forge/ForgePanel.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Quests/QuestPanel.h"
#include "ui_shell/Panel.h"
