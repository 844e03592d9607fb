/*
 * Opens the travel screen, then the idle panel, taps claim and waits for the reward popup before
 * pointing at its confirm button. The claim's outcome is read by polling each frame: either the
 * popup appears or the AFK panel stops claiming without one, which aborts the step.
 */
#include "tutorial/Tutorial07ClaimAFK.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Idle/AFKPanel.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial07ClaimAFK::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };

  co_await engine::WaitForSeconds{0.5f};
  AdventurePanel* home = hud() ? hud()->GetActivePanel<AdventurePanel>() : nullptr;
  co_await FocusButton(home ? home->travelBtn.get() : nullptr, "travel button");
  co_await engine::WaitForSeconds{0.5f};

  engine::Ref<IdleFeaturePanel> idle(hud() ? hud()->GetActivePanel<IdleFeaturePanel>() : nullptr);
  co_await FocusButton(idle ? idle->btnIdle.get() : nullptr, "idle button");
  co_await engine::WaitForSeconds{0.5f};

  engine::Ref<AFKPanel> afk(idle ? idle->afkPanel.get() : nullptr);
  co_await FocusButton(afk ? afk->buttonClaim.get() : nullptr, "idle claim button");
  co_await engine::WaitForSeconds{0.5f};

  // The claim shows the reward popup when it succeeds; a claim that ended without one gives the step up.
  auto popup = [&hud]() -> ShopRewardPanel* { return hud() ? hud()->GetActivePanel<ShopRewardPanel>() : nullptr; };
  while (popup() == nullptr) {
    if (!afk || !afk->Claiming()) {
      // One frame of grace, for a popup that appears just after Claiming() has turned false;
      // without it a good claim could be given up.
      co_await engine::NextFrame{};
      if (popup() != nullptr) break;
      Abort("the idle claim showed no reward");
      co_return;
    }
    co_await engine::NextFrame{};
  }
  engine::Ref<ShopRewardPanel> reward(popup());
  // Waits for the confirm button to become visible, so FocusButton's own time limit starts only
  // then. If the popup closes first, the Ref reads null, the loop ends and the focus is skipped.
  while (reward && !(reward->confirmBtn && reward->confirmBtn->gameObject().activeInHierarchy()))
    co_await engine::NextFrame{};
  co_await FocusButton(reward ? reward->confirmBtn.get() : nullptr, "reward confirm button");
  Track("claim_AFK_reward");
}

}  // namespace OrvaneTeam
