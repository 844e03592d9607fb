#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Actor/IBattleHost.h"
#include "combat/Stats/Stats.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "guild/GuildRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

class PlayerControl;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ActorController;

// The guild raid: fetches the guild, spawns the boss with the guild's statistics, watches the squad, adds up
// every hit the boss takes and, at the first of the three endings (time up, boss down, squad down), reports the
// total once and returns to "Home". Combat sees it as the battle host of a guild raid.
class GuildRaidManager : public SingletonBehavior<GuildRaidManager>, public IBattleHost {
 public:
  static constexpr float kEndDelay = 1.7f;
  static constexpr float kCloseDelay = 1.0f;
  // What the player reads when the raid cannot start or its report was refused.
  static constexpr const char* kNoBossText = "The guild boss could not be found.";
  static constexpr const char* kReportFailedText = "The raid result could not be sent.";

  enum class Ending { None, TimeUp, BossDefeated, SquadDefeated, NoRaid };

  // Editor data.
  std::shared_ptr<const ObjectsDatabaseOs> characterDatabase;
  engine::Ref<engine::Transform> bossPos;
  engine::Ref<engine::Transform> healthPopup;
  engine::Ref<PlayerControl> playerControl;

  engine::Ref<engine::GameObject> bossModel;
  std::shared_ptr<UserGuilData> guildData;
  int32_t totalDamage = 0;
  engine::Ref<ActorController> bossActor;

  // The guild fetch; tests replace it.
  std::function<engine::Task<std::pair<bool, std::shared_ptr<UserGuilData>>>()> fetchGuild;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The boss's statistics from the guild's configuration: whole-number members take the whole part.
  static Stats BossStats(const BossConfig& config);

  engine::Task<void> GetGuildBossData();
  bool GuildBossModel(const GuildBoss& boss);
  void InitGuildBossStat();
  void SetupHero();
  void StartAttack();
  void CheckEnemyDie();
  void CheckPlayerDie();
  void AllStopAttack();
  // Time up: called by the display's countdown.
  void GuildRaidEndTime();
  engine::Routine EndBattle();
  void TotalDamageToBackEnd();
  engine::Routine CloseScene();

  // The squad holder's list (empty without one).
  const std::vector<engine::Ref<ActorController>>& playerCharacter() const;
  Ending ending() const { return _ending; }
  int reportsSent() const { return _reportsSent; }
  bool isClosing() const { return _closing; }

  // IBattleHost
  engine::Transform* HealthPopup() const override { return healthPopup.get(); }
  bool IsGuildRaid() const override { return true; }

 private:
  bool End(Ending ending);
  void OnReportAnswered(bool accepted);
  // Nothing to fight: the message, then the way out.
  void Abort(const std::string& message);
  void Unsubscribe();

  Ending _ending = Ending::None;
  int _reportsSent = 0;
  bool _closing = false;
  int _damageHandle = -1, _hpHandle = -1, _bossDeadHandle = -1;
  std::vector<std::pair<engine::Ref<ActorController>, int>> _heroDeadHandles;
};

}  // namespace OrvaneTeam
