#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "ui_shell/Panel.h"

namespace engine {
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The raid lobby: the guild boss (model, name, tier, health), the raids left today, the period's countdown,
// and the start, back and claim buttons.
class GuildRaidInfo : public Panel {
 public:
  static constexpr int kMaxRaids = 2;
  static constexpr const char* kRaidScene = "GuildRaid";

  std::shared_ptr<const ObjectsDatabaseOs> database;
  engine::Ref<engine::Text> txtBossName, txtBossTier, txtRaidProgress, txtResetCountdown, txtChallengeTimeToday;
  engine::Ref<engine::Slider> sliderRaidProgress;
  engine::Ref<ButtonBase> btnStart, btnBack, btnClaimReward;
  engine::Ref<engine::Transform> guildBossPos;
  engine::Ref<engine::GameObject> guildBossModel;
  engine::DateTime _resetDateTime;
  bool isGuildRaidEnded = false;
  int32_t maxRaids = kMaxRaids;

  // Opens the lobby through the scene's panel manager (adding its template when missing) and fills it.
  static GuildRaidInfo* Open(const std::shared_ptr<UserGuilData>& guildData);

  void Awake() override;
  void Start() override;

  void Init(const std::shared_ptr<UserGuilData>& guildData);
  void OnStartBtn();
  void OnBackBtn();
  void OnClaimRewardBtn();
  engine::Task<void> ClaimReward();
  void ShowPopupReward(int rewardGemAmount, int rewardGuildPointAmount);

  void GuildBossModel(const GuildBoss& boss);
  void TurnOffModel();
  void SetupResetTime(const GuildBoss& boss);
  void UpdateResetCountdownUI();
  engine::Routine CountdownRoutine();

  bool claimInFlight() const { return _claiming; }

 private:
  engine::RoutineHandle _countdown;
  bool _claiming = false;
};

}  // namespace OrvaneTeam
