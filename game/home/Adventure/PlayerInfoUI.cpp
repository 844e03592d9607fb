#include "home/Adventure/PlayerInfoUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Utils/NumberFormatter.h"
#include "home/Account/HeroAvatar.h"

namespace OrvaneTeam {

void PlayerInfoUI::UpdatePlayerInfo() {
  const auto& state = PlayerData::storageData;
  if (!state) return;
  if (displayName) displayName->SetText(state->profile ? state->profile->displayName : "");
  if (power) power->SetText(NumberFormatter::Format(state->power));
  // An empty or unknown avatar id, or a hero the catalogue lacks, leaves the picture as it was.
  CharacterName hero = CharacterName::None;
  if (userAvatar && state->profile && HeroAvatar::TryParse(state->profile->avatarId, hero))
    if (auto icon = HeroAvatar::SmallIcon(hero)) userAvatar->SetSprite(icon);
}

}  // namespace OrvaneTeam
