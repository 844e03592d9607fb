#include "journey/RewardSystem/CollectedResourceManager.h"

#include "foundation/Data/PlayerData.h"
#include "items/CurrencyExt.h"

namespace OrvaneTeam {

void CollectedResourceManager::SaveColletectedResources() {
  // Through the wallet, so a save without one of these entries gains it and the currency bar hears the change.
  CurrencyExt::Earn(CurrencyId::coin, collectedCoin);
  CurrencyExt::Earn(CurrencyId::hammer, collectedHammer);
  CurrencyExt::Earn(CurrencyId::meat, collectedMeat);
  PlayerData::SaveData();
  collectedCoin = 0;
  collectedHammer = 0;
  collectedMeat = 0;
}

}  // namespace OrvaneTeam
