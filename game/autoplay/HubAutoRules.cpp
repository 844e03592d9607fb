#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/ui/Button.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// The reward popup's confirm becomes interactable once its reveal is over.
bool ConfirmReward(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  ShopRewardPanel* popup = hud != nullptr ? hud->GetActivePanel<ShopRewardPanel>() : nullptr;
  return popup != nullptr && player.Tap(popup->confirmBtn.get());
}

}  // namespace

void RegisterHubAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"reward popup: confirm", AutoPriority::Popup + 10, ConfirmReward});
  // A locked tab stays disabled and is passed over.
  player.AddTour(TourScript::Make("home hub", 10,
                                  {TourScript::TapWhenEnabled("tab shop", "ShopBtn"),
                                   TourScript::TapWhenEnabled("tab heroes", "EquipBtn"),
                                   TourScript::TapWhenEnabled("tab talents", "TalentTreeBtn"),
                                   TourScript::TapWhenEnabled("tab forge", "UnknowBtn"),
                                   TourScript::TapWhenEnabled("tab adventure", "AdventureBtn"),
                                   TourScript::TapNamed("gem button", "BtnGem"),
                                   // The gem button jumps to the shop; the visit goes on from the home screen.
                                   TourScript::TapWhenEnabled("back to adventure", "AdventureBtn")}));
}

}  // namespace OrvaneTeam
