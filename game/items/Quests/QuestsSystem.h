#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "foundation/Data/QuestsConfig.h"
#include "ui_shell/RequestLatch.h"

namespace OrvaneTeam {

enum class DungeonType : int32_t;
struct QuestProgress;
struct QuestsProgress;

// The player's daily quests and the daily and weekly point bars. Every part of the game reports quest events
// through IncrementQuestMilestone; counts change on the device at once and are sent without waiting. Until
// OnInitDone (or with user data that has no quests) there is no quest state, and reports and claims do nothing.
class QuestsSystem : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "QuestsSystem";
  static constexpr const char* kClaimFailMessage = "Cannot claim reward for some reason! Please try again later";
  static constexpr const char* kInventoryFailMessage =
      "Cannot update inventory for some reason! Please try to login again!";

  // The tower quest of a dungeon: 2 + its DungeonType number.
  static QuestKey TowerQuestKey(DungeonType dungeonType);

  // The newest component created; none before the first.
  static QuestsSystem* Ins();
  // The instance, made on a persistent object of its own when there is none yet.
  static QuestsSystem& GetOrCreate();

  // The player state's own `quests` record after OnInitDone (local changes are saved with the player state).
  const std::shared_ptr<QuestsProgress>& Progress() const { return _progress; }
  // The server configuration's `quests` as of OnInitDone.
  const std::shared_ptr<const QuestsConfig>& Config() const { return _config; }

  void Awake() override;
  void OnDestroy() override;

  // After the sign-in download has put its user data in place: takes the quest state and configuration and
  // reports the first login.
  void OnInitDone();
  // Adds nCheckPoint to every daily quest that counts questKey and posts one report each; always redraws.
  void IncrementQuestMilestone(QuestKey questKey, int nCheckPoint);
  void ClaimQuest(const std::string& questID);
  void ClaimDailyGift(int _index, const QuestRewardMarkPoint& config);
  void ClaimWeeklyGift(int _index, const QuestRewardMarkPoint& config);
  const QuestConfig* GetConfig(const std::string& questID) const;
  QuestProgress* GetQuestProgress(const std::string& questID) const;
  // Redraws the open (or cached) quest screen and hides the loading popup.
  void OnQuestUpdated();
  // True from a milestone chest's tap until its reward is shown or the claim refused.
  bool ClaimingGift() const { return _claimingGift.busy(); }

 private:
  void ClaimGift(int index, const QuestRewardMarkPoint& config, bool isDaily);
  void OnClaimGiftFailed(const std::string& reply);
  void OnClaimGiftAccepted(int index, const QuestRewardMarkPoint& config, bool isDaily, const std::string& reply,
                           std::shared_ptr<RequestLatch::Hold> hold);
  engine::Routine ReloadInventoryAndReward(QuestRewardMarkPoint config, std::shared_ptr<RequestLatch::Hold> hold);
  RequestLatch _claimingGift;
  void OpenGiftRewards(const QuestRewardMarkPoint& config);

  std::shared_ptr<QuestsProgress> _progress;
  std::shared_ptr<const QuestsConfig> _config;
};

}  // namespace OrvaneTeam
