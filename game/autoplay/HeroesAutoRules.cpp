/*
 * Adds one tour that opens the first squad slot's hero, steps right, taps upgrade, then goes to
 * the squad screen to quick-fill and save.
 */
#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"

namespace OrvaneTeam {

// Order 20 runs it before the gear tour (22), which starts from the same hero tab.
void RegisterHeroesAutoRules() {
  AutoPlayer::Instance().AddTour(TourScript::Make(
      "heroes", 20,
      {TourScript::TapWhenEnabled("hero tab", "EquipBtn"), TourScript::TapNamed("first squad slot", "Slot01"),
       TourScript::TapNamed("step right", "BtnRight"),
       // Disabled while coin or meat fall short of the level-up.
       TourScript::TapWhenEnabled("upgrade", "BtnUpgrade"), TourScript::TapNamed("back", "BtnBack"),
       TourScript::TapWhenEnabled("home screen", "AdventureBtn"), TourScript::TapNamed("squad screen", "SquadBtn"),
       TourScript::TapNamed("quick fill", "QuickBtn"), TourScript::TapWhenEnabled("save squad", "SaveBtn")}));
}

}  // namespace OrvaneTeam
