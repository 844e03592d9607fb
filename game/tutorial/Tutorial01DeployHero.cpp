/*
 * Leads the player from the home screen to a new hero placed in the squad: equipment, hero card,
 * deploy, adventure, squad, one drag on the board, save. Each stage finds its panel only after the
 * tap before it and a short wait, because that tap is what opens the panel. The drag has no button
 * to wait for, so it uses a flag: the drag handler's report raises it through OnHeroCardSwitched,
 * and the condition given to the focus routine reads it.
 */
#include "tutorial/Tutorial01DeployHero.h"

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotUI.h"
#include "home/Hub/BottomPanel.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Squad/SquardUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Any finished squad card drag counts, whichever card or slot it used; the method gets no details
// to tell them apart.
void Tutorial01DeployHero::OnHeroCardSwitched() {
  engine::Debug::Log("Tutorial01DeployHero OnHeroCardSwitched");
  _heroCardSwitched = true;
}

engine::Routine Tutorial01DeployHero::IERun() {
  // Both helpers look the HUD up again at each use, so no pointer to it is carried across a wait.
  auto hud = [] { return HUDSystem::Existing(); };
  auto bar = [&hud]() -> BottomPanel* { return hud() ? hud()->bottomPanel.get() : nullptr; };

  co_await engine::WaitForSeconds{1.0f};
  ShowMessage(kMessage, 0.5f);
  Track("team_dialog");
  co_await FocusButton(bar() ? bar()->EquipBtn.get() : nullptr, "equipment button");
  engine::Debug::Log("Tutorial01DeployHero 1");
  Track("team_click_equip");
  co_await engine::WaitForSeconds{0.5f};

  engine::Debug::Log("Tutorial01DeployHero 2");
  HeroSlotPanel* roster = hud() ? hud()->GetActivePanel<HeroSlotPanel>() : nullptr;
  // A missing HUD, roster or card ends as a null button, which FocusButton receives together with
  // the name of what was sought.
  HeroSlotUI* card = roster ? roster->FirstDeployableHeroSlotUI() : nullptr;
  co_await FocusButton(card ? card->onTouchButton.get() : nullptr, "deployable hero card");
  engine::Debug::Log("Tutorial01DeployHero 3");
  Track("team_fox");
  co_await engine::WaitForSeconds{0.5f};

  engine::Debug::Log("Tutorial01DeployHero 4");
  HeroDetailPanel* detail = hud() ? hud()->GetActivePanel<HeroDetailPanel>() : nullptr;
  HeroDetailTabUpgrade* tab = detail ? detail->heroDetailTabUpgrade.get() : nullptr;
  co_await FocusButton(tab ? tab->btnDeploy.get() : nullptr, "hero detail deploy button");
  engine::Debug::Log("Tutorial01DeployHero 5");
  Track("team_click_deploy");
  co_await engine::WaitForSeconds{0.5f};

  engine::Debug::Log("Tutorial01DeployHero 6");
  co_await FocusButton(bar() ? bar()->AdventureBtn.get() : nullptr, "adventure button");
  Track("team_journey");
  co_await engine::WaitForSeconds{0.5f};

  AdventurePanel* home = hud() ? hud()->GetActivePanel<AdventurePanel>() : nullptr;
  engine::Button* squadBtn = home ? home->SquadBtn.get() : nullptr;
  // This stage calls the mask routine directly instead of FocusButton, so it handles and logs the
  // missing button itself.
  if (squadBtn != nullptr)
    co_await IEShowFocusMaskOnUI(&squadBtn->transform(), squadBtn);
  else
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no squad button, focus skipped");
  Track("team_formation_fox");
  co_await engine::WaitForSeconds{0.5f};

  // Held as a Ref because it is used again after the drag and another wait, by which time the
  // screen may have closed.
  engine::Ref<SetupTeamPanel> squad(hud() ? hud()->GetActivePanel<SetupTeamPanel>() : nullptr);
  // Cleared right before the wait; a drag that ended earlier in the step would otherwise finish
  // this stage at once.
  _heroCardSwitched = false;
  // The condition below is called while this routine is suspended, so it checks through a Ref that
  // the step still exists.
  engine::Ref<Tutorial01DeployHero> self(this);
  if (squad && squad->GoForTutorial) {
    // The hand is shown from the first slot to the sixth. The sizes are checked one by one: with
    // five icons there is a start but the target is null.
    engine::Transform* from = squad->slotIcons.size() > 0 ? squad->slotIcons[0].get() : nullptr;
    engine::Transform* to = squad->slotIcons.size() > 5 ? squad->slotIcons[5].get() : nullptr;
    // Only the board is lifted: Quick, Clear All, Save and Cancel stay under the dim until the card is placed.
    // The screen closing before that (a tap that reached it anyway) ends the step unrecorded.
    co_await IEShowFocusOnUIUntil(
        squad->GoForTutorial.get(),
        [self, board = engine::Ref<engine::Transform>(squad->GoForTutorial.get())] {
          // Tested before the board, so a screen that closes just after the card was placed counts
          // as done and not as an abort. A vanished step also ends the wait.
          if (!self || self->_heroCardSwitched) return true;
          if (!board || !board->gameObject().activeInHierarchy()) {
            self->Abort("the squad screen closed before a card was placed");
            return true;
          }
          return false;
        },
        [](TutorialPanel& panel, engine::Transform* parent, engine::Transform* origin, engine::Transform* target) {
          panel.ShowPointerSetupTeam(parent, origin, target);
        },
        squad->GoForTutorial.get(), from, to);
    // The wait can also end without the condition having seen a result, for instance when the
    // lifted board is destroyed. The Aborted check keeps the reason already given from being
    // replaced.
    if (!_heroCardSwitched && !Aborted()) Abort("the squad board went away before a card was placed");
  } else {
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no squad screen, drag stage skipped");
  }
  Track("team_click_formation");
  co_await engine::WaitForSeconds{0.5f};

  // The Ref is tested again here, since the screen may have closed during the last wait.
  SquardUI* editor = squad ? squad->squardUI.get() : nullptr;
  co_await FocusButton(editor ? editor->SaveBtn.get() : nullptr, "squad save button");
  Track("team_click_save");
}

}  // namespace OrvaneTeam
