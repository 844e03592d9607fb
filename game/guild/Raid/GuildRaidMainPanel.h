#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "guild/GuildRecords.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;

// The raid's heads-up display: boss name and health, the countdown, the speed toggle, and the per-hero skill
// choice before the fight. Its countdown's end is the raid's time-up ending.
class GuildRaidMainPanel : public SingletonBehavior<GuildRaidMainPanel> {
 public:
  static constexpr int kFightSeconds = 60;
  static constexpr int kSpeedUnlockJourneyLevel = 4;
  static constexpr float kFastSpeed = 2.4f;
  static constexpr float kNormalSpeed = 1.2f;
  static constexpr const char* kSpeedLockedText = "Need to pass Journey 3 to unlock it.";

  engine::Ref<engine::Text> txtBossName;
  engine::Ref<engine::Slider> sliderBossHp;
  engine::Ref<engine::Text> txtBossHp;
  engine::Ref<engine::Text> txtCountdown;
  engine::Ref<engine::Button> btnSpeed;
  engine::Ref<engine::Text> txtSpeedText;

  GuildBoss guildBossData;
  engine::Ref<ActorController> bossActor;
  int32_t SpeedCount = 0;
  int32_t countdownSeconds = kFightSeconds;

  void Awake() override;
  void Start() override;

  void SetupUI();
  void UpdateBossHp();
  // "m:ss".
  static std::string FormatTime(int seconds);
  engine::Routine SkillChoice();
  engine::Routine Countdown();
  void StartCountdown();
  void StopCountdown();
  void GuildRaidEndTime();
  void OnSpeedBtn();

 private:
  engine::RoutineHandle _countdown;
  bool _countdownStopped = false;
};

}  // namespace OrvaneTeam
