/*
 * Adds one tour, at order 22, in which the scripted player equips gear on the hero in the first
 * squad slot, opens a worn item, taps its upgrade, tries a star-up and returns to the home screen.
 * Each turn looks the panels up again through the HUD, so no step keeps a pointer to a screen that
 * may have closed. A step whose screen isn't showing reports Done, which lets the later steps pass
 * when an earlier one found nothing to open. Steps that follow a server request wait until it is
 * no longer in flight.
 */
#include <typeindex>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/Gear/ItemUpgradeGroup.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Accepts null, so the lookups below can pass on whatever they found. A part that is switched on
// under a hidden parent doesn't count as shown.
bool Shown(const engine::Behaviour* part) { return part != nullptr && part->gameObject().activeInHierarchy(); }

HeroDetailPanel* DetailShown() {
  HUDSystem* hud = HUDSystem::Existing();
  HeroDetailPanel* detail = hud != nullptr ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  return Shown(detail) ? detail : nullptr;
}

// Goes through DetailShown, so the tab is found only while its panel is on screen as well.
HeroDetailTabGear* GearTabShown() {
  HeroDetailPanel* detail = DetailShown();
  HeroDetailTabGear* tab = detail != nullptr ? detail->heroDetailTabGear.get() : nullptr;
  return Shown(tab) ? tab : nullptr;
}

// The gear popup with its upgrade half showing.
ItemUpgradeGroup* UpgradeGroupShown() {
  HUDSystem* hud = HUDSystem::Existing();
  GearUpgradePanel* popup = hud != nullptr ? hud->GetActivePanel<GearUpgradePanel>() : nullptr;
  ItemUpgradeGroup* group = Shown(popup) ? popup->upgradeItemGroup.get() : nullptr;
  return Shown(group) ? group : nullptr;
}

// The first equipment slot whose frame shows a worn item, as a player picks one by its icon.
engine::Button* FirstWornSlot(HeroDetailTabGear& tab) {
  // Slots and frames are paired by index, so slotFrames needs an entry for each slot button,
  // though that entry may be null. With the icons of slots 0 and 1 off and that of slot 2 on,
  // slotButtons[2] is returned.
  for (std::size_t i = 0; i < tab.slotButtons.size(); ++i) {
    const GearSlotFrame* frame = tab.slotFrames[i].get();
    if (frame != nullptr && frame->imgGearIcon && frame->imgGearIcon->gameObject().activeSelf())
      return tab.slotButtons[i].get();
  }
  return nullptr;
}

TourStep TapOrWait(AutoPlayer& player, engine::Selectable* control) {
  return player.Tap(control) ? TourStep::Acted : TourStep::Waiting;
}

}  // namespace

void RegisterGearAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  // The tour closes the gear popup itself, once the upgrade's answer is in.
  player.LeaveOpen(std::type_index(typeid(GearUpgradePanel)));
  player.AddTour(TourScript::Make(
      "gear and stars", 22,
      {TourScript::TapWhenEnabled("hero tab", "EquipBtn"), TourScript::TapNamed("first squad slot", "Slot01"),
       TourScript::TapNamed("gear tab", "TogGear"), TourScript::TapNamed("quick equip", "BtnQuickEquip"),
       {"a worn item",
        [](AutoPlayer& player) {
          HeroDetailTabGear* tab = GearTabShown();
          if (tab == nullptr) return TourStep::Done;
          // The icons are read only after the tab's request is over, since its answer may change
          // what is worn.
          if (tab->RequestInFlight()) return TourStep::Waiting;
          engine::Button* worn = FirstWornSlot(*tab);
          // With nothing worn the popup stays closed, and the next two steps then report Done as
          // well.
          return worn != nullptr ? TapOrWait(player, worn) : TourStep::Done;
        }},
       {"upgrade it once",
        [](AutoPlayer& player) {
          ItemUpgradeGroup* group = UpgradeGroupShown();
          return group != nullptr ? TapOrWait(player, group->btnUpgrade.get()) : TourStep::Done;
        }},
       {"close the gear popup",
        [](AutoPlayer& player) {
          HUDSystem* hud = HUDSystem::Existing();
          GearUpgradePanel* popup = hud != nullptr ? hud->GetActivePanel<GearUpgradePanel>() : nullptr;
          if (!Shown(popup)) return TourStep::Done;
          // Asks the group directly and not through UpgradeGroupShown, so a pending request holds
          // the popup open even while the upgrade half is hidden.
          if (ItemUpgradeGroup* group = popup->upgradeItemGroup.get(); group != nullptr && group->RequestInFlight())
            return TourStep::Waiting;
          return player.TapBackdrop(popup->gameObject()) ? TourStep::Acted : TourStep::Waiting;
        }},
       TourScript::TapNamed("star-up tab", "TogStarUp"),
       // Disabled while the copies or the picked materials fall short.
       TourScript::TapWhenEnabled("star up", "BtnStarUp"),
       {"back",
        [](AutoPlayer& player) {
          HeroDetailPanel* detail = DetailShown();
          if (detail == nullptr) return TourStep::Done;
          // Leaving waits for a star-up that is still being sent.
          if (HeroDetailTabStarUp* tab = detail->heroDetailTabStarUp.get(); tab != nullptr && tab->Sending())
            return TourStep::Waiting;
          return TapOrWait(player, detail->btnBack.get());
        }},
       TourScript::TapWhenEnabled("home screen", "AdventureBtn")}));
}

}  // namespace OrvaneTeam
