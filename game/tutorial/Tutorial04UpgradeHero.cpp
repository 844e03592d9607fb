/*
 * Leads the player from the equipment button to the deployed hero's card, a level-up, the gear tab
 * and its two buttons, then back to the adventure button. Controls are looked up one focus at a
 * time, since a tap may open the screen that holds the next one. A missing control arrives as null
 * and is skipped with a warning. A control that cannot be tapped aborts the runner: later focuses
 * then return at once, though the waits and Track calls still run.
 */
#include "tutorial/Tutorial04UpgradeHero.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/core/GameObject.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotUI.h"
#include "home/Hub/BottomPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

engine::Routine Tutorial04UpgradeHero::IERun() {
  // The HUD is asked for at each use, because a pointer kept across a co_await could outlast its
  // screen.
  auto hud = [] { return HUDSystem::Existing(); };
  auto bar = [&hud]() -> BottomPanel* { return hud() ? hud()->bottomPanel.get() : nullptr; };
  auto detail = [&hud]() -> HeroDetailPanel* { return hud() ? hud()->GetActivePanel<HeroDetailPanel>() : nullptr; };

  co_await engine::WaitForSeconds{0.5f};
  ShowMessage("Let make some upgrade for our hero", 0.5f);
  co_await FocusButton(bar() ? bar()->EquipBtn.get() : nullptr, "equipment button");
  Track("upgrade_equip");
  co_await engine::WaitForSeconds{0.5f};

  HeroSlotPanel* roster = hud() ? hud()->GetActivePanel<HeroSlotPanel>() : nullptr;
  HeroSlotUI* card = roster ? roster->FirstDeployedHeroSlotUI() : nullptr;
  co_await FocusButton(card ? card->onTouchButton.get() : nullptr, "deployed hero card");
  Track("upgrade_click_equip");
  co_await engine::WaitForSeconds{0.5f};

  HeroDetailTabUpgrade* tab = detail() ? detail()->heroDetailTabUpgrade.get() : nullptr;
  co_await FocusButton(tab ? tab->btnUpgrade.get() : nullptr, "level-up button");
  Track("upgrade_hero");
  co_await engine::WaitForSeconds{0.5f};

  engine::Toggle* gearToggle = detail() ? detail()->togGear.get() : nullptr;
  if (gearToggle != nullptr) {
    // The condition below is polled over many frames, so it holds Refs that read as null once the
    // screen, the toggle or this runner is destroyed.
    engine::Ref<HeroDetailPanel> screen(detail());
    engine::Ref<engine::Toggle> toggle(gearToggle);
    engine::Ref<Tutorial04UpgradeHero> self(this);
    // FocusButton takes a Button, so the toggle uses the condition form, which watches for the
    // tap's result: the gear tab active in the hierarchy. If that tab is already showing, the
    // first check ends the focus without a tap.
    co_await IEShowFocusMaskOnUIUntil(&gearToggle->transform(), [screen, toggle, self] {
      HeroDetailTabGear* gear = screen ? screen->heroDetailTabGear.get() : nullptr;
      if (gear != nullptr && gear->gameObject().activeInHierarchy()) return true;
      // The detail screen closed under the lifted toggle: the step cannot go on.
      if (!screen || !toggle || !toggle->gameObject().activeInHierarchy()) {
        if (Tutorial04UpgradeHero* step = self.get()) step->Abort("the hero detail screen closed before the gear tab");
        return true;
      }
      return false;
    });
  } else {
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no gear tab toggle, focus skipped");
  }
  Track("upgrade_upgrade_hero");
  co_await engine::WaitForSeconds{0.5f};

  HeroDetailTabGear* gear = detail() ? detail()->heroDetailTabGear.get() : nullptr;
  co_await FocusButton(gear ? gear->btnQuickEquip.get() : nullptr, "gear quick-equip button");
  Track("upgrade_quickequip");
  co_await engine::WaitForSeconds{0.5f};
  // Fetched again, as the detail screen may have closed during the quick-equip focus and the wait.
  gear = detail() ? detail()->heroDetailTabGear.get() : nullptr;
  co_await FocusButton(gear ? gear->btnUpgradeAll.get() : nullptr, "gear upgrade-all button");
  Track("upgrade_quickequip");
  co_await engine::WaitForSeconds{0.5f};

  co_await FocusButton(detail() ? detail()->btnBack.get() : nullptr, "hero detail back button");
  Track("upgrade_back");
  co_await engine::WaitForSeconds{0.5f};
  co_await FocusButton(bar() ? bar()->AdventureBtn.get() : nullptr, "adventure button");
}

}  // namespace OrvaneTeam
