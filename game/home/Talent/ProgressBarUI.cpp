/*
 * Draws one rank's bar from its TalentTreeData row, then adds progress marks as the caller reports
 * them. SetupData writes the fixed content; the fill and ticks come afterwards through
 * SetupFullBar, SetTickReward, ShowClaimReward and PlayAnimaTick. Those methods only switch ticks
 * on, and no method here turns one off again. Each widget reference is tested before use, so a bar
 * may leave some of them unset.
 */
#include "home/Talent/ProgressBarUI.h"

#include "backend/Records/HeroSlotRecords.h"
#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Rewards/ShopRewardPanel.h"

namespace OrvaneTeam {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// With rank ends of 30 and 75 the midpoint is 30 + 45 / 2 = 52, as the half point is dropped. A
// first rank ending at 30 has its midpoint at 15.
int ProgressBarUI::MidPoint(const TalentTreeData& data, const TalentTreeData* preData) {
  if (preData == nullptr) return data.MaxPointLeft / 2;
  return preData->MaxPointLeft + (data.MaxPointLeft - preData->MaxPointLeft) / 2;
}

std::string ProgressBarUI::RewardText(const TalentTreeData::Reward& reward) {
  return (reward.rewardType == RewardTalentType::MaxEnergy ? "Max+" : "x") + std::to_string(reward.amount);
}

std::vector<RewardInfo> ProgressBarUI::RewardLines(const std::vector<RewardMidLevelTalent>& rewards) {
  std::vector<RewardInfo> lines;
  for (const RewardMidLevelTalent& reward : rewards) {
    switch (reward.type) {
      case RewardTalentType::Gold: lines.emplace_back(RewardType::Gold, reward.amount); break;
      case RewardTalentType::MaxEnergy: lines.emplace_back(RewardType::MaxEnergy, reward.amount); break;
      case RewardTalentType::Energy: lines.emplace_back(RewardType::Energy, reward.amount); break;
      case RewardTalentType::Gem: break;
      default:
        engine::Debug::LogWarning(std::string("Reward non in List: ") + engine::EnumToString(reward.type));
        break;
    }
  }
  return lines;
}

void ProgressBarUI::SetupData(const TalentTreeData& data, const TalentTreeData* preData) {
  if (PointFinishRank) PointFinishRank->SetText(std::to_string(data.MaxPointLeft));
  if (PointMidRank) PointMidRank->SetText(std::to_string(MidPoint(data, preData)));
  if (nameRank) nameRank->SetText(data.NameRank);
  const bool finish = data.typeBar == TypeProgressBar::Finish;
  const std::size_t bgIndex = finish ? 0 : 1;
  // When bgUps has no sprite at the chosen index, the image keeps the one it already has.
  if (bgUp && bgIndex < bgUps.size()) bgUp->SetSprite(bgUps[bgIndex]);
  SetActive(titleRank, finish);
  if (UpIcon) UpIcon->SetSprite(data.iconRank);
  // A rank without rewards shows no midpoint reward.
  const bool hasReward = !data.rewards.empty();
  if (iconReward) {
    iconReward->gameObject().SetActive(hasReward);
    if (hasReward) iconReward->SetSprite(data.rewards.front().iconReward);
  }
  if (txtReward) {
    txtReward->gameObject().SetActive(hasReward);
    // front() is undefined on an empty vector, so a rank without rewards must take the
    // empty-string branch.
    txtReward->SetText(hasReward ? RewardText(data.rewards.front()) : std::string());
  }
  SetActive(pointApprentice, data.MaxPointLeft <= kApprenticeMaxPoints);
}

void ProgressBarUI::SetupFullBar() {
  if (fillProgress) fillProgress->SetFillAmount(1);
  SetActive(tickUp, true);
}

void ProgressBarUI::SetTickReward() {
  SetActive(tickReward, true);
  SetActive(tickMidRank, true);
  if (iconGift) iconGift->SetSprite(spriteGiftlocked);
}

void ProgressBarUI::ShowClaimReward(const std::vector<RewardMidLevelTalent>& rewards) {
  const std::vector<RewardInfo> lines = RewardLines(rewards);
  engine::Debug::Log("Talent Tree Reward Created!");
  // Gem entries produce no line, so a claim made up only of gems opens no popup. The ticks below
  // are still set, because they mark the claim and not the popup.
  if (!lines.empty())
    if (ShopRewardPanel* popup = ShopRewardPanel::Open()) popup->ShowRewards(lines);
  SetTickReward();
}

void ProgressBarUI::PlayAnimaTick() { StartRoutine(TickAfterDelay()); }

engine::Routine ProgressBarUI::TickAfterDelay() {
  // The icon's animator and the tick start together after the half-second wait. The references are
  // tested after the wait, when they are about to be used.
  co_await engine::WaitForSeconds{kTickDelay};
  if (upIconAnimator) upIconAnimator->SetEnabled(true);
  SetActive(tickUp, true);
}

void ProgressBarUI::OnBecomeVisible(int) { gameObject().SetActive(true); }
void ProgressBarUI::OnBecomeInvisible(int) { gameObject().SetActive(false); }

}  // namespace OrvaneTeam
