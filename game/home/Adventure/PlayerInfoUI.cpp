#include "home/Adventure/PlayerInfoUI.h"

#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Utils/NumberFormatter.h"

namespace OrvaneTeam {

void PlayerInfoUI::UpdatePlayerInfo() {
  const auto& state = PlayerData::storageData;
  if (!state) return;
  if (displayName) displayName->SetText(state->profile ? state->profile->displayName : "");
  if (power) power->SetText(NumberFormatter::Format(state->power));
}

}  // namespace OrvaneTeam
