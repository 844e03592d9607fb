/*
 * Decides what the player meets on entering the home scene. Awake brings up the tab bar, and Start
 * offers the turn to the tutorial entry first. If no step starts, a short delay leads to
 * CheckShowPanel, which shows the notice unless the stored day is today's. The login reward check
 * comes last, reached through the notice's callback or directly when no notice is shown.
 */
#include "home/Hub/HomeController.h"

#include "backend/Analystic/AnalyticsManager.h"
#include "engine/core/StaticRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/time/DateTime.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "home/Hub/BottomPanel.h"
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
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Built on first use, so code that installs an entry during static initialisation finds it ready
// whatever the order.
HomeController::TutorialEntry& Entry() {
  static HomeController::TutorialEntry entry;
  return entry;
}
const engine::StaticResetHook kResetHook{[] { Entry() = nullptr; }};

}  // namespace

void HomeController::SetTutorialEntry(TutorialEntry entry) { Entry() = std::move(entry); }

void HomeController::Awake() {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr || hud->GetActivePanel<BottomPanel>() != nullptr) return;
  if (BottomPanel* bar = hud->Show<BottomPanel>(ShowType::KeepCurrent, true)) hud->bottomPanel = bar;
}

void HomeController::Start() {
  const PlayerStorageDataEntity* state = PlayerData::storageData.get();
  // Missing player data, a missing tutorial record and a missing or empty list all count as no
  // tutorial done.
  const bool noTutorialDone = state == nullptr || !state->tutorial || !state->tutorial->doneTutorials ||
                              state->tutorial->doneTutorials->empty();
  if (noTutorialDone) {
    if (auto* analytics = Tessmor::AnalyticsManager::Instance()) analytics->TutorialTracking(kLoadingEndStep);
  }
  // The first test asks whether an entry is installed, since calling an empty std::function
  // throws. The second call runs it, and true ends the start here with no panels queued.
  if (Entry() && Entry()()) return;
  StartRoutine(ShowPanelsAfterDelay());
}

engine::Routine HomeController::ShowPanelsAfterDelay() {
  co_await engine::WaitForSecondsRealtime{kPanelDelay};
  CheckShowPanel();
}

void HomeController::CheckShowPanel() {
  // The default of -1 equals no day of the month, so a player with no stored day gets the notice.
  const int shownDay = engine::Prefs::GetInt(kDayShowTestnetPanel, -1);
  const int today = engine::DateTime::Now().Day();
  if (shownDay == today) {
    ContinueWithLogin7Days();
    return;
  }
  HUDSystem* hud = HUDSystem::Instance();
  TestNetPanel* notice = hud ? hud->Show<TestNetPanel>(ShowType::KeepCurrent, true) : nullptr;
  if (notice == nullptr) {
    // No notice on screen to close: the seven-day check follows at once.
    ContinueWithLogin7Days();
    return;
  }
  engine::Ref<HomeController> self(this);
  notice->callback = [self] {
    if (HomeController* controller = self.get()) controller->ContinueWithLogin7Days();
  };
  // Stored only once the notice is really on screen; when Show fails, the method has already
  // returned and the notice stays due.
  engine::Prefs::SetInt(kDayShowTestnetPanel, today);
}

void HomeController::ContinueWithLogin7Days() { engine::Forget(CheckLogin7DaysRewardAvailable()); }

engine::Task<void> HomeController::CheckLogin7DaysRewardAvailable() {
  if (!PlayerDataExts::HaveLogin7DaysRewardAvailable(PlayerData::storageData.get())) co_return;
  HUDSystem* hud = HUDSystem::Instance();
  Login7DaysPanel* shown = hud ? hud->Show<Login7DaysPanel>(ShowType::KeepCurrent, true) : nullptr;
  if (shown == nullptr) co_return;
  // It closes only through its own buttons.
  shown->tapToHide = false;
  shown->cacheTapToHide = false;
  engine::Ref<Login7DaysPanel> panel(shown);
  // Waits until the panel is destroyed, hidden or fully claimed. The ref is tested first on each
  // pass because the panel can vanish during the delay.
  while (panel && panel->gameObject().activeInHierarchy() && !panel->isAllRewardClaimed) {
    co_await engine::Delay(kLoginPollMs);
  }
  if (panel) panel->isAllRewardClaimed = true;
}

}  // namespace OrvaneTeam
