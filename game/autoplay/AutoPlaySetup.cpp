/*
 * Fills the shared scripted player before its turn is installed; rules of equal priority are asked
 * in the order added, so the order of these calls breaks ties.
 */
#include "autoplay/AutoPlaySetup.h"

#include "autoplay/AutoPlayer.h"

namespace OrvaneTeam {

void SetUpAutoPlay() {
  // One line per subsystem.
  RegisterJourneyAutoRules();
  RegisterChoiceAutoRules();
  RegisterHubAutoRules();
  RegisterAccountAutoRules();
  RegisterHeroesAutoRules();
  RegisterGearAutoRules();
  RegisterTalentAutoRules();
  RegisterInventoryAutoRules();
  RegisterGuildAutoRules();
  RegisterTutorialAutoRules();
  RegisterMiniGameAutoRules();
  RegisterShopAutoRules();
  AutoPlayer::Instance().Install();
}

}  // namespace OrvaneTeam
