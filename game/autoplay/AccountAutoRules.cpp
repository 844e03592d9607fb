#include <typeindex>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/ui/Button.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// One claim per opening of the panel: after a refused claim the panel is closed, never claimed again and again.
bool ClaimSevenDay(AutoPlayer& player) {
  static bool claimedThisOpening = false;
  HUDSystem* hud = HUDSystem::Existing();
  Login7DaysPanel* panel = hud != nullptr ? hud->GetActivePanel<Login7DaysPanel>() : nullptr;
  if (panel == nullptr || !panel->gameObject().activeInHierarchy()) {
    claimedThisOpening = false;
    return false;
  }
  if (!claimedThisOpening) {
    if (!player.Tap(panel->btnClaim.get())) return false;
    claimedThisOpening = true;
    return true;
  }
  return player.Tap(panel->btnClose.get());
}

// Closes the screen X the step before opened: a tap on its backdrop, or its close button when it has one.
// The daily test-net notice is closed beside its body, never through its link.
bool CloseTestNetNotice(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  TestNetPanel* notice = hud != nullptr ? hud->GetActivePanel<TestNetPanel>() : nullptr;
  return notice != nullptr && player.TapBackdrop(notice->gameObject());
}

template <class X>
TourAction Close(std::string step, const char* closeButton = nullptr) {
  return {std::move(step), [closeButton](AutoPlayer& player) {
            HUDSystem* hud = HUDSystem::Existing();
            X* screen = hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
            if (screen == nullptr) return TourStep::Done;
            const bool tapped = closeButton != nullptr
                                    ? player.Tap(AutoPlayer::FindButtonUnder(screen->gameObject(), closeButton))
                                    : player.TapBackdrop(screen->gameObject());
            return tapped ? TourStep::Acted : TourStep::Waiting;
          }};
}

}  // namespace

void RegisterAccountAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"seven-day login: claim", AutoPriority::Popup + 20, ClaimSevenDay});
  player.AddRule({"test-net notice: close", AutoPriority::Popup + 20, CloseTestNetNotice});
  // The tour closes the profile itself; deleting the account and the web pages are never tapped.
  player.LeaveOpen(std::type_index(typeid(PlayerInfoPopupUI)));
  player.AddTour(TourScript::Make(
      "account panels", 30,
      {TourScript::TapNamed("settings", "SettingBtn"), Close<SettingPanel>("close settings"),
       TourScript::TapNamed("profile", "AvatarButton"), Close<PlayerInfoPopupUI>("close profile", "BtnClose"),
       TourScript::TapNamed("leaderboard", "LeaderBoardBtn"), Close<LeaderBoardPanel>("close leaderboard")}));
}

}  // namespace OrvaneTeam
