#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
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
  AutoPlayer::Instance().AddRule({"reward popup: confirm", AutoPriority::Popup + 10, ConfirmReward});
}

}  // namespace OrvaneTeam
