/*
 * Carries an accepted star change into the stored player data and then into whichever screens are
 * open. Data is written before any screen is touched, because the hero lookup and the rebuilds are
 * meant to show the new state.
 */
#include "home/Heroes/Stars/StarAnswer.h"

#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroSlotPanel.h"
#include "home/Heroes/HeroSlotRequests.h"
#include "home/Squad/HomeSquadSeam.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

bool StarAnswer::Apply(const HeroSlotAndCharacterData& data, const std::string& heroId) {
  // Replaces the whole list, so pointers to heroes taken from it earlier must not be used
  // afterwards.
  if (PlayerData::storageData) PlayerData::storageData->ownedCharacters = data.character;
  if (!HeroSlotRequests::ApplySlots(data.heroSlot)) return false;
  HUDSystem* hud = HUDSystem::Existing();
  if (HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr) {
    PlayerCharacter* hero = nullptr;
    // By id: a name and a star can match another copy of the same hero.
    if (HeroSlotExt::GetPlayerCharacter(heroId, hero)) {
      detail->HeroDataLoader(*hero);
    } else {
      detail->OnBack();
    }
  }
  // Looked up afresh, since the detail screen's calls above may change which panels are active.
  hud = HUDSystem::Existing();
  if (HeroSlotPanel* roster = hud ? hud->GetActivePanel<HeroSlotPanel>() : nullptr) roster->Init(true);
  HomeSquadSeam::InstantiateTeam();
  return true;
}

}  // namespace OrvaneTeam
