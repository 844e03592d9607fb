/*
 * Adds one long tour, at order 40, that looks through the inventory tabs, re-rolls one item at the
 * forge, claims quest rewards and uses a tower ticket. Each section is a function returning a list
 * of steps, and the lists are joined once, at registration. On makes a step report Done when its
 * screen is closed, so a section that had no reason to open its screen falls through to the next.
 * Two pieces of state outlive a single step: the index of the stone in hand, shared by the forge
 * steps, and the count of journeys started, which decides whether a tower floor may be entered.
 */
#include <string>
#include <typeindex>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/Dungeon/DungeonModeUI.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanel.h"
#include "items/Forge/ForgePanelForge.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestPanelParts/QuestDayUI.h"
#include "items/Quests/QuestPanelParts/QuestSingleChestUI.h"
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"
#include "items/Quests/QuestPanelParts/QuestWeekUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Claims are one tap each (a quest row or a chest); a visit home makes at most this many.
constexpr int kMaxClaims = 12;
// Indexed by the number StoneInHand returns, so the order must match the values 0 to 2 of
// EStoneType.
constexpr const char* kStoneForgeButtons[] = {"BlueForgeBtn", "YellowForgeBtn", "RedForgeBtn"};

template <class X>
X* Showing() {
  HUDSystem* hud = HUDSystem::Existing();
  X* screen = hud != nullptr ? hud->GetActivePanel<X>() : nullptr;
  return screen != nullptr && screen->gameObject().activeInHierarchy() ? screen : nullptr;
}

// A step on screen X: Done when X is not open (an earlier step found nothing to do), else the action's result.
template <class X, class F>
TourAction On(std::string step, F act) {
  // The screen is looked up on each turn, so act gets a reference that is good for that call only
  // and must not keep it.
  return {std::move(step), [act](AutoPlayer& player) {
            X* screen = Showing<X>();
            return screen != nullptr ? act(player, *screen) : TourStep::Done;
          }};
}

template <class X>
TourAction CloseWith(std::string step, const char* closeButton) {
  // Only the pointer to the button name is captured, so it must outlive the tour, as a string
  // literal does.
  return On<X>(std::move(step), [closeButton](AutoPlayer& player, X& screen) {
    return player.Tap(AutoPlayer::FindButtonUnder(screen.gameObject(), closeButton)) ? TourStep::Acted
                                                                                      : TourStep::Waiting;
  });
}

// Unlike On, this has no screen to check: it searches by name alone and waits until the tap
// succeeds. It suits the steps that open a screen, where a missing button means home isn't ready
// yet. The name must be a literal here too.
TourAction TapUnder(std::string step, const char* name) {
  return {std::move(step), [name](AutoPlayer& player) {
            return player.Tap(AutoPlayer::FindButton(name)) ? TourStep::Acted : TourStep::Waiting;
          }};
}

// The first stone with a count; none without stones.
int StoneInHand() {
  ForgeHelper::Init();
  // Lower indices win: amounts of 0, 4 and 1 return 1, which leads to YellowForgeBtn.
  for (int i = 0; i < 3; ++i)
    if (ForgeHelper::Amount(static_cast<EStoneType>(i)) > 0) return i;
  return -1;
}

std::vector<TourAction> ForgeSteps() {
  // The steps are built once but run on every visit home, so the first step writes the index
  // afresh and the second reads it through this shared pointer. Copies of the steps still point to
  // the same value.
  auto stone = std::make_shared<int>(-1);
  return {
      {"forge: open when holding a stone",
       [stone](AutoPlayer& player) {
         *stone = StoneInHand();
         if (*stone < 0) return TourStep::Done;
         return player.Tap(AutoPlayer::FindButton("UnknowBtn")) ? TourStep::Acted : TourStep::Waiting;
       }},
      On<ForgePanel>("forge: the stone's forge",
                     [stone](AutoPlayer& player, ForgePanel& panel) {
                       // Without a stone the index is -1, which must not reach the button array,
                       // even if the forge happens to be open.
                       if (*stone < 0) return TourStep::Done;
                       return player.Tap(AutoPlayer::FindButtonUnder(panel.gameObject(), kStoneForgeButtons[*stone]))
                                  ? TourStep::Acted
                                  : TourStep::Waiting;
                     }),
      On<ForgePanel>("forge: choose",
                     [](AutoPlayer& player, ForgePanel& panel) {
                       return player.Tap(panel.choseEquipmentBtn()) ? TourStep::Acted : TourStep::Waiting;
                     }),
      On<ForgePanel>("forge: the first item",
                     [](AutoPlayer& player, ForgePanel& panel) {
                       return player.Tap(panel.firstSelectableItem()) ? TourStep::Acted : TourStep::Waiting;
                     }),
      On<ForgePanel>("forge: re-roll once",
                     [](AutoPlayer& player, ForgePanel& panel) {
                       ForgePanelForge* view = panel._forgeZone.get();
                       // No item was placed, so there is nothing to re-roll.
                       if (view == nullptr || !view->_currentItem) return TourStep::Done;
                       return player.Tap(view->forgeBtn.get()) ? TourStep::Acted : TourStep::Waiting;
                     }),
      On<ForgePanel>("forge: confirm the result",
                     [](AutoPlayer& player, ForgePanel& panel) {
                       ForgePanelForge* view = panel._forgeZone.get();
                       if (view == nullptr) return TourStep::Done;
                       // Must come before the tap: a tap refused during forging would otherwise
                       // end this step as Done and leave the result unconfirmed.
                       if (view->Forging()) return TourStep::Waiting;
                       // A refused tap is Done here, not Waiting, because without a re-roll there
                       // is no result to confirm and the tour has to move on to closing the forge.
                       return player.Tap(view->btnOk.get()) ? TourStep::Acted : TourStep::Done;
                     }),
      CloseWith<ForgePanel>("forge: back", "BackBtn"),
      CloseWith<ForgePanel>("forge: close", "closeBtn"),
      // The forge is a tab screen: the home screen, with the quest and dungeon buttons, is one tab away.
      TourScript::TapWhenEnabled("home screen", "AdventureBtn"),
  };
}

// The first claimable quest row or reached, unclaimed chest of either bar.
engine::Button* NextClaim(QuestPanel& panel) {
  // Rows are found as siblings of the sample, which is the template and is skipped itself. The
  // sample must therefore have a parent.
  if (QuestTaskUI* sample = panel._taskUISample.get()) {
    engine::Transform& rows = *sample->transform().parent();
    for (int i = 0; i < rows.childCount(); ++i) {
      auto* row = rows.GetChild(i)->gameObject().GetComponent<QuestTaskUI>();
      if (row == nullptr || row == sample || !row->gameObject().activeSelf() || !row->_goBtn || !row->_goBtnTxt) continue;
      // The button's label tells a claimable row from one that only leads to its task, so this
      // depends on the row writing exactly kClaim.
      if (row->_goBtnTxt->text() == QuestTaskUI::kClaim && row->_goBtn->interactable()) return row->_goBtn.get();
    }
  }
  // The day's chests come before the week's, and both come after the rows.
  for (QuestPeriodUI* bar : {static_cast<QuestPeriodUI*>(panel._dayUI.get()), static_cast<QuestPeriodUI*>(panel._weekUI.get())}) {
    QuestSingleChestUI* sample = bar != nullptr ? bar->_chestUISample.get() : nullptr;
    if (sample == nullptr) continue;
    engine::Transform& chests = *sample->transform().parent();
    for (int i = 0; i < chests.childCount(); ++i) {
      auto* chest = chests.GetChild(i)->gameObject().GetComponent<QuestSingleChestUI>();
      if (chest == nullptr || chest == sample || !chest->gameObject().activeSelf()) continue;
      // A lit glow is what marks a chest as ready to claim.
      if (chest->_glow && chest->_glow->activeSelf() && chest->_button) return chest->_button.get();
    }
  }
  return nullptr;
}

std::vector<TourAction> QuestSteps() {
  std::vector<TourAction> steps{TapUnder("quests: open", "QuestBtn")};
  // Each copy of the step makes at most one claim and searches anew. With three rewards waiting,
  // three copies tap and the other nine report Done, provided a claimed reward stops showing as
  // claimable.
  for (int i = 0; i < kMaxClaims; ++i) {
    steps.push_back(On<QuestPanel>("quests: claim", [](AutoPlayer& player, QuestPanel& panel) {
      engine::Button* claim = NextClaim(panel);
      if (claim == nullptr) return TourStep::Done;
      return player.Tap(claim) ? TourStep::Acted : TourStep::Waiting;
    }));
  }
  steps.push_back(CloseWith<QuestPanel>("quests: close", "closeBtn"));
  return steps;
}

// Journeys the scripted player set off on; a floor is entered only after the first, so the first visit home
// leads to a journey.
int& JourneysStarted() {
  // Counted in the tour's restart, which runs when the player sets off, and set back to 0 at
  // registration.
  static int started = 0;
  return started;
}

// The first tower with a ticket: its won floor is swept, or with none won yet its next floor entered.
DungeonModeUI* TowerWithTicket(DungeonPanel& panel) {
  for (const auto& tile : panel._modeUIs)
    if (DungeonModeUI* ui = tile.get(); ui != nullptr && DungeonPanel::GetTicketCount(ui->_dungeonType) > 0) return ui;
  return nullptr;
}

std::vector<TourAction> DungeonSteps() {
  return {
      TapUnder("dungeons: open", "EventBtn"),
      On<DungeonPanel>("dungeons: a tower with a ticket",
                       [](AutoPlayer& player, DungeonPanel& panel) {
                         DungeonModeUI* tower = TowerWithTicket(panel);
                         if (tower == nullptr) return TourStep::Done;
                         return player.Tap(tower->_button.get()) ? TourStep::Acted : TourStep::Waiting;
                       }),
      On<DungeonPanel>("dungeons: sweep or enter",
                       [](AutoPlayer& player, DungeonPanel& panel) {
                         EnterDungeonUI* view = panel._enterDungeonUI.get();
                         if (view == nullptr || !view->gameObject().activeInHierarchy()) return TourStep::Done;
                         engine::Button* sweep = view->_previousDayBtn.get();
                         // A visible sweep button settles the choice: if it can't be tapped yet
                         // the step waits and doesn't enter a floor instead.
                         if (sweep != nullptr && sweep->gameObject().activeInHierarchy())
                           return player.Tap(sweep) ? TourStep::Acted : TourStep::Waiting;
                         // On the first visit the count is 0, so a tower with no sweep is left
                         // alone and the next step closes the panel.
                         if (JourneysStarted() == 0) return TourStep::Done;
                         return player.Tap(view->_nextDayBtn.get()) ? TourStep::Acted : TourStep::Waiting;
                       }),
      On<DungeonPanel>("dungeons: close",
                       [](AutoPlayer& player, DungeonPanel& panel) {
                         // Keeps the panel open until the sweep is over.
                         if (EnterDungeonUI* view = panel._enterDungeonUI.get(); view != nullptr && view->Sweeping())
                           return TourStep::Waiting;
                         return player.Tap(panel._backBtn.get()) ? TourStep::Acted : TourStep::Waiting;
                       }),
  };
}

}  // namespace

void RegisterInventoryAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  // The steps below close these four screens themselves.
  for (std::type_index screen : {std::type_index(typeid(InventoryPanel)), std::type_index(typeid(ForgePanel)),
                                 std::type_index(typeid(QuestPanel)), std::type_index(typeid(DungeonPanel))})
    player.LeaveOpen(screen);
  std::vector<TourAction> steps{TapUnder("inventory: open", "InventoryBtn"),
                                TapUnder("inventory: heroes", "CharacterTabBtn"),
                                TapUnder("inventory: goods", "ItemTabBtn"),
                                TapUnder("inventory: gear", "EquipmentTabBtn"),
                                CloseWith<InventoryPanel>("inventory: close", "closeBtn")};
  // The forge section comes first because it ends on the home screen, where the quest and dungeon
  // sections find their opening buttons.
  for (auto* part : {ForgeSteps, QuestSteps, DungeonSteps}) {
    std::vector<TourAction> more = part();
    steps.insert(steps.end(), more.begin(), more.end());
  }
  // After the other tours: entering a floor leaves home.
  AutoTour tour = TourScript::Make("inventory, forge, quests and dungeons", 40, std::move(steps));
  JourneysStarted() = 0;
  // The restart that Make supplied is moved into the capture before the new one replaces it, and
  // is still called. Dropping that call would lose the tour's own reset between visits.
  tour.restart = [restart = std::move(tour.restart)] {
    ++JourneysStarted();
    if (restart) restart();
  };
  player.AddTour(std::move(tour));
}

}  // namespace OrvaneTeam
