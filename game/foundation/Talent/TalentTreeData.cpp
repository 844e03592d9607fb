/*
 * Pays out a rank's rewards and hands the list of what was paid to a display. ApplyRewards writes
 * energy changes into the shared player state while it gathers popup entries, then refreshes the
 * energy manager and passes the entries on. ShowAndEarnRewards sends them to exactly one receiver:
 * the installed hook, else the opened panel, else the direct credit.
 */
#include "foundation/Talent/TalentTreeData.h"

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Utils/SaturatingInt.h"
#include "items/Rewards/ShopRewardPanel.h"

namespace OrvaneTeam {
namespace {

TalentTreeData::RewardPopup& Popup() {
  // Being a function-local static, the hook is built on first use, so code that runs during static
  // initialisation can already set it.
  static TalentTreeData::RewardPopup popup;
  return popup;
}
const engine::StaticResetHook kResetHook{[] { Popup() = nullptr; }};

}  // namespace

const std::shared_ptr<PlayerStorageDataEntity>& TalentTreeData::storageData() { return PlayerData::storageData; }

void TalentTreeData::SetRewardPopup(RewardPopup popup) { Popup() = std::move(popup); }

void TalentTreeData::ApplyRewards(const TalentTreeData& data) {
  const auto& state = storageData();
  if (!state) {
    engine::Debug::LogError("PlayerStorageDataEntity chưa được khởi tạo!");
    return;
  }
  std::vector<RewardEntry> shown;
  for (const Reward& reward : data.rewards) {
    switch (reward.rewardType) {
      case RewardTalentType::Gold:
        // Gold is only listed here; the player state isn't touched, so the credit depends on
        // ShowAndEarnRewards below.
        shown.push_back({RewardType::Gold, reward.amount});
        break;
      case RewardTalentType::MaxEnergy:
        state->MaxEnergy = SaturatingAdd(state->MaxEnergy, reward.amount);
        shown.push_back({RewardType::MaxEnergy, reward.amount});
        break;
      case RewardTalentType::Energy:
        state->Energy = SaturatingAdd(state->Energy, reward.amount);
        shown.push_back({RewardType::Energy, reward.amount});
        break;
      case RewardTalentType::Gem:
        break;
      default:
        engine::Debug::LogWarning(std::string("Reward non in List: ") + engine::EnumToString(reward.rewardType));
        break;
    }
  }
  // The regeneration cap follows the player state's at once.
  if (EnergyManager* energy = EnergyManager::GetInstance()) energy->UpdateMaxEnergy();
  ShowAndEarnRewards(shown);
}

void TalentTreeData::ShowAndEarnRewards(const std::vector<RewardEntry>& rewards) {
  // An installed hook replaces the panel and the direct credit alike, so whoever sets it takes
  // over the crediting too.
  if (Popup()) {
    Popup()(rewards);
    return;
  }
  if (ShopRewardPanel* panel = ShopRewardPanel::Open()) {
    panel->ShowAndEarnRewards(rewards);
    return;
  }
  ShopRewardPanel::EarnRewards(rewards);
}

}  // namespace OrvaneTeam
