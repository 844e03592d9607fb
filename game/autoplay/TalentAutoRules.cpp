#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"

namespace OrvaneTeam {

void RegisterTalentAutoRules() {
  // The sweep is never tapped: it would spend the energy the journeys need.
  AutoPlayer::Instance().AddTour(TourScript::Make(
      "talents and idle", 40,
      {TourScript::TapWhenEnabled("talent tab", "TalentTreeBtn"),
       // Disabled while the coins do not cover the price.
       TourScript::TapWhenEnabled("buy a talent", "upHpBtn"),
       TourScript::TapWhenEnabled("home screen", "AdventureBtn"), TourScript::TapNamed("travel screen", "TravelBtn"),
       TourScript::TapNamed("idle rewards", "btnIdle"), TourScript::TapWhenEnabled("claim idle reward", "buttonClaim"),
       TourScript::TapNamed("close travel screen", "btnClose")}));
}

}  // namespace OrvaneTeam
