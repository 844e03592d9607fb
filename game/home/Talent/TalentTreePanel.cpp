/*
 * Builds the column of rank bars and keeps fills, ticks and scroll position in step with the
 * player's talents. Rows run from the highest rank down, so rank r belongs at index count - r and
 * the next index is the rank below. Start creates the bars and works out fillrankCurrent before
 * the first UpdateProgress. UpdateProgress looks rankIndex up again from the stored rank but uses
 * fillrankCurrent as it stands, so the fill must be current before the call. Scrolling and the
 * level-up animation then act on the bar at rankIndex.
 */
#include "home/Talent/TalentTreePanel.h"

#include <algorithm>
#include <cmath>

#include "backend/Records/HeroSlotRecords.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Talent/TalentRankTable.h"
#include "home/Talent/ProgressBarUI.h"
#include "items/CurrencyExt.h"

namespace OrvaneTeam {
namespace {

// Returns null only while there is no player state. A state without a talent tree gets a default
// one stored in it, so even a plain read can change the state.
PlayerTalentTree* Talents() {
  auto& state = PlayerData::storageData;
  if (!state) return nullptr;
  if (!state->talentTree) state->talentTree = std::make_shared<PlayerTalentTree>();
  return state->talentTree.get();
}

std::string WholeCoins() {
  if (const auto& state = PlayerData::storageData)
    for (const PlayerCurrency& currency : state->currencies)
      if (currency.id == CurrencyId::coin) return currency.amount.ToString();
  return "0";
}

}  // namespace

// A bar at y 0 maps to 1, the top, and lower bars have negative y. With content 2000 high, a
// viewport of 1000 and no offset, a bar at -500 gives -0.5 + 1 = 0.5. Content that fits the
// viewport has nothing to scroll and returns 1, which also avoids dividing by zero.
float TalentTreePanel::ScrollPosition(float barY, float contentHeight, float viewportHeight, float offsetY) {
  const float h = contentHeight - viewportHeight;
  if (!(h > 0)) return 1;
  return std::clamp(barY / h + 1 + offsetY / h, 0.0f, 1.0f);
}

void TalentTreePanel::Start() {
  Panel::Start();
  const int count = static_cast<int>(talentTreeDataList.size());
  const PlayerTalentTree* talents = Talents();
  const int rank = talents ? talents->rankTalent : 1;
  rankIndex = TalentRankTable::IndexOfRank(count, rank);
  if (progressContainer) progressContainer->SetSizeDelta({progressContainer->sizeDelta().x, count * kBarHeight});
  for (int i = 0; i < count; ++i) {
    engine::GameObject* bar = engine::Instantiate(engine::Templates::Get(progressPrefab),
                                                  progressContainer ? &progressContainer->transform() : &transform());
    ProgressBarUI* ui = bar != nullptr ? bar->GetComponent<ProgressBarUI>() : nullptr;
    if (ui == nullptr) continue;
    bar->SetName("ProgressBar" + std::to_string(talentTreeDataList[i].rankPoint));
    // The half step centres each bar in its own band: the first sits at -0.5 bar heights and the
    // third at -2.5.
    if (auto* rt = bar->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0, -(i + 0.5f) * kBarHeight});
    ui->SetupData(talentTreeDataList[i], i + 1 < count ? &talentTreeDataList[i + 1] : nullptr);
    progressBars.emplace_back(ui);
  }
  const int presses = rankIndex >= 0 ? talentTreeDataList[rankIndex].numberPresstoUpLv : 0;
  const int sum = talents ? talents->hpTalentLevel + talents->atkTalentLevel + talents->defTalentLevel : 0;
  // The fill is the share of the rank's presses already bought over all three talents: levels 2, 2
  // and 1 out of 10 presses give 0.5. A row with no presses gives 0 instead of a division by zero.
  fillrankCurrent = presses > 0 ? static_cast<float>(sum) / static_cast<float>(presses) : 0.0f;
  _built = true;
  UpdateProgress(nullptr);
  ScrollToCurrentProgress();
  UpdateCurrencyTxt();
  ScrollToCurrentProgress();
}

void TalentTreePanel::OnEnable() {
  UpdateCurrencyTxt();
  // Before Start has built the bars there is nothing to scroll to.
  if (_built) ScrollToCurrentProgress();
}

void TalentTreePanel::UpdateCurrencyTxt() {
  if (coinTxt) coinTxt->SetText(WholeCoins());
}

void TalentTreePanel::UpdateProgress(const std::vector<RewardMidLevelTalent>* rewards) {
  if (progressBars.empty()) return;
  PlayerTalentTree* talents = Talents();
  if (talents == nullptr) return;
  const int count = static_cast<int>(progressBars.size());
  rankIndex = TalentRankTable::IndexOfRank(count, talents->rankTalent);
  ProgressBarUI* current = progressBars[rankIndex].get();
  if (current != nullptr && current->fillProgress) current->fillProgress->SetFillAmount(fillrankCurrent);
  // Higher indexes are lower ranks, which the player has already completed.
  for (int i = rankIndex + 1; i < count; ++i)
    if (ProgressBarUI* bar = progressBars[i].get()) bar->SetupFullBar();
  for (int r = 1; r <= count; ++r)
    if (talents->IsRewardClaimed(r))
      if (ProgressBarUI* bar = progressBars[count - r].get()) bar->SetTickReward();
  // The rank the current bar stands for (a rank outside the table is drawn on its nearest bar).
  const int barRank = count - rankIndex;
  // A purchase that paid the midpoint shows it even when its answer already records the claim.
  const bool paidNow = rewards != nullptr && !rewards->empty();
  // Half fill is the midpoint. The claim is recorded under barRank, and a null list, as Start
  // passes, opens no popup. A list that is present but empty only sets the ticks.
  if (fillrankCurrent >= 0.5f && (!talents->IsRewardClaimed(barRank) || paidNow)) {
    talents->ClaimReward(barRank);
    if (rewards != nullptr && current != nullptr) current->ShowClaimReward(*rewards);
    UpdateCurrencyTxt();
  }
  // A full bar moves the index one step up the column, so later scrolling targets the next rank.
  // This comes last because the fill and claim above belong to the bar just filled; index 0 is the
  // highest rank and stays.
  if (fillrankCurrent >= 1.0f && rankIndex > 0) --rankIndex;
}

void TalentTreePanel::ScrollToCurrentProgress() {
  if (progressBars.empty() || rankIndex < 0 || rankIndex >= static_cast<int>(progressBars.size())) return;
  ProgressBarUI* bar = progressBars[rankIndex].get();
  if (bar == nullptr || !scrollRect) return;
  auto* rt = bar->GetComponent<engine::RectTransform>();
  engine::RectTransform* content = scrollRect->content();
  engine::RectTransform* viewport = scrollRect->viewport();
  if (rt == nullptr || content == nullptr || viewport == nullptr) return;
  scrollRect->SetVerticalNormalizedPosition(
      ScrollPosition(rt->anchoredPosition().y, content->rect().height, viewport->rect().height, offsetY));
}

void TalentTreePanel::PlayLevelUpAnimation() {
  // Index 0 is left out, so the highest rank's bar plays no tick here.
  if (rankIndex > 0 && rankIndex < static_cast<int>(progressBars.size()))
    if (ProgressBarUI* bar = progressBars[rankIndex].get()) bar->PlayAnimaTick();
}

}  // namespace OrvaneTeam
