/*
 * Computes talent values and prices from the rank, and passes the resulting buffs to the character
 * stats manager. Awake subscribes to the player-data event, whose handler takes the shared player
 * state and applies the total of each saved talent. LevelUpTalent later adds single levels on top
 * of those totals. The instance methods return 0 or do nothing while there is no state or talent
 * tree.
 */
#include "foundation/Talent/TalentTreeManager.h"

#include <cmath>

#include "combat/Stats/CharacterStatsManager.h"
#include "engine/log/Debug.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Contexts/MainContext.h"

namespace OrvaneTeam {

float RoundHalfToEven(float value) {
  // Flooring keeps the fraction from 0 up to 1 for negative values too: -2.5 gives -3 and 0.5,
  // then the odd -3 moves up to -2.
  const float below = std::floor(value);
  const float fraction = value - below;
  if (fraction > 0.5f) return below + 1.0f;
  if (fraction < 0.5f) return below;
  return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

float TalentTreeManager::CalculateBaseBuff(int rank, TalentBuffType type) {
  if (rank <= 0) return 0.0f;
  const float r = static_cast<float>(rank);
  switch (type) {
    case TalentBuffType::HP: return 4.0f * r + 8.0f;
    case TalentBuffType::ATK: return r + 3.0f;
    case TalentBuffType::DEF: return r;
  }
  return 0.0f;
}

float TalentTreeManager::CalculateBuff(int rank, int levelBtn, TalentBuffType type) {
  if (rank <= 0 || levelBtn <= 0) return 0.0f;
  float completed = 0.0f;
  // Completed ranks count two levels each. HP at rank 3 with one level: ranks 1 and 2 give 12 + 16
  // = 28, so the result is 1 × 20 + 2 × 28 = 76.
  for (int below = 1; below < rank; ++below) completed += CalculateBaseBuff(below, type);
  return static_cast<float>(levelBtn) * CalculateBaseBuff(rank, type) + 2.0f * completed;
}

int TalentTreeManager::CalculatePriceValue(int rank) {
  if (rank < 1) return 0;
  const float r = static_cast<float>(rank);
  // Dividing by ten before rounding makes the price a multiple of 10. Rank 1 gives 47.3, so 470;
  // rank 5 gives 192.5, which goes to the even 192, so 1920.
  const float tenth = (58.0f * r * r + 15.0f * r + 400.0f) / 10.0f;
  return static_cast<int>(RoundHalfToEven(tenth)) * 10;
}

int TalentTreeManager::CalculatePriceValue() const {
  return storageData && storageData->talentTree ? CalculatePriceValue(storageData->talentTree->rankTalent) : 0;
}

int TalentTreeManager::GetTalentLevel(UpType type) const {
  if (!storageData || !storageData->talentTree) return 0;
  const PlayerTalentTree& tree = *storageData->talentTree;
  switch (type) {
    case UpType::HP: return tree.hpTalentLevel;
    case UpType::ATK: return tree.atkTalentLevel;
    case UpType::DEF: return tree.defTalentLevel;
  }
  return 0;
}

// Only the stats change here; the saved level and rank stay as they are. The value added is that
// of the rank saved at the moment of the call, so the order matters when the rank changes as well.
void TalentTreeManager::LevelUpTalent(UpType type) {
  CharacterStatsManager* stats = CharacterStatsManager::Instance();
  if (stats == nullptr || !storageData || !storageData->talentTree) return;
  const int value = static_cast<int>(CalculateBaseBuff(storageData->talentTree->rankTalent, BuffTypeOf(type)));
  // The stats manager keeps each talent's total, so one level adds to it.
  stats->ApplyTalentBuff(type, stats->TalentBuff(type) + value);
}

void TalentTreeManager::ApplyBuffWhenOpenGame() {
  storageData = PlayerData::storageData;
  if (!storageData || !storageData->talentTree) {
    engine::Debug::LogError("TalentTreeManager | no talent tree in the player state");
    return;
  }
  CharacterStatsManager* stats = CharacterStatsManager::Instance();
  if (stats == nullptr) {
    engine::Debug::LogWarning("TalentTreeManager | no character stats to buff");
    return;
  }
  const int rank = storageData->talentTree->rankTalent;
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) {
    // The whole total is worked out afresh from the saved level, whereas LevelUpTalent builds on
    // the figure the stats manager already holds.
    const int amount = static_cast<int>(CalculateBuff(rank, GetTalentLevel(type), BuffTypeOf(type)));
    stats->ApplyTalentBuff(type, amount);
  }
}

void TalentTreeManager::Awake() {
  SingletonBehavior<TalentTreeManager>::Awake();
  _dataLoadedHandle =
      MainContext::OnPlayerDataLoaded() += engine::Delegate<>(this, &TalentTreeManager::ApplyBuffWhenOpenGame);
}

void TalentTreeManager::OnDestroy() { MainContext::OnPlayerDataLoaded() -= _dataLoadedHandle; }

}  // namespace OrvaneTeam
