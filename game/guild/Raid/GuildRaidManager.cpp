/*
 * Runs a guild raid from the guild fetch to the return home. Start fetches the guild, spawns the
 * boss, hooks the heroes' deaths and fills the display, whose skill choice later calls
 * StartAttack. During the fight, listeners on the boss's health add up the damage and refresh the
 * bar. A boss death, a squad wipe or the clock each try to claim the ending through End, and only
 * the first succeeds; it leads through EndBattle to the damage report and then CloseScene. A raid
 * that cannot start goes through Abort, which skips the report.
 */
#include "guild/Raid/GuildRaidManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/CombatLayers.h"
#include "combat/Actor/Health.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "guild/GuildBackendApi.h"
#include "guild/Raid/GuildRaidFormat.h"
#include "guild/Raid/GuildRaidMainPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"
#include "ui_shell/ShowNotifUI.h"

namespace OrvaneTeam {
namespace {

constexpr const char* kHomeScene = "Home";

// Null counts as not alive, so callers can pass an unchecked pointer from a Ref.
bool Alive(const ActorController* actor) { return actor != nullptr && actor->CurrentHealth() > 0.0f; }

// Converts toward zero: 12.9 gives 12 and -3.7 gives -3. NaN and infinity give 0, and 3e9 is held
// at 2147483647, because casting an out-of-range value to int32_t is undefined. The clamp works in
// double, since float cannot hold that maximum exactly.
int32_t Whole(float value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(static_cast<double>(value));
  return static_cast<int32_t>(std::clamp(truncated, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void PlayAnimation(ActorController& actor, const char* name) {
  if (ActorAnimator* animator = actor.Animator.get()) animator->PlayAnimation(name, 1.0f);
}

}  // namespace

// Chances, multipliers and rates keep their fractions. Health and maximum health are read
// separately, so the boss need not begin at full health.
Stats GuildRaidManager::BossStats(const BossConfig& config) {
  Stats stats;
  stats.hasRage = config.hasRage;
  stats.attack = Whole(config.attack);
  stats.physicDamage = Whole(config.physicalDamage);
  stats.spellDamage = Whole(config.spellDamage);
  stats.defense = Whole(config.defense);
  stats.spellDefense = Whole(config.spellDefense);
  stats.critChance = config.critChance;
  stats.critMultipleDamage = config.critDamage;
  stats.maxHp = Whole(config.maxHp);
  stats.health = Whole(config.health);
  stats.hpRegen = config.hpRegen;
  stats.healingAmplification = config.healingAmplification;
  stats.cooldownReduction = config.cooldownReduction;
  stats.attackSpeed = config.attackSpeed;
  return stats;
}

void GuildRaidManager::Awake() {
  SingletonBehavior<GuildRaidManager>::Awake();
  totalDamage = 0;
  // Registers this raid as the battle host; OnDestroy clears it with the same pointer.
  BattleHost::Set(this);
}

void GuildRaidManager::Start() {
  // A fetch assigned before Start is kept; the backend call is only the default.
  if (!fetchGuild) fetchGuild = [] { return GuildBackendApi::GuildGetUserGuild(); };
  engine::Forget(GetGuildBossData());
}

void GuildRaidManager::OnDisable() { Unsubscribe(); }

void GuildRaidManager::OnDestroy() {
  Unsubscribe();
  BattleHost::Clear(this);
}

// Returns a reference to the squad's own list, not a copy. The static empty list keeps that
// reference valid when there is no squad.
const std::vector<engine::Ref<ActorController>>& GuildRaidManager::playerCharacter() const {
  static const std::vector<engine::Ref<ActorController>> kNone;
  PlayerControl* squad = playerControl.get();
  return squad != nullptr ? squad->characterSlotBehaviors : kNone;
}

// The order matters: guildData is stored before the boss is built because the boss's statistics
// callback reads it, and SetupUI comes last because it reads both guildData and bossActor.
engine::Task<void> GuildRaidManager::GetGuildBossData() {
  engine::Ref<GuildRaidManager> self(this);
  const auto [ok, guild] = co_await fetchGuild();
  if (!self) co_return;  // the scene went away meanwhile
  if (!ok) {
    Abort("");  // the operation has shown its message
    co_return;
  }
  if (!guild || !guild->guild) {
    Abort(GuildBackendApi::kNoMessageText);
    co_return;
  }
  guildData = guild;
  if (!GuildBossModel(guildData->guild->guildBoss)) {
    Abort(kNoBossText);
    co_return;
  }
  SetupHero();
  if (GuildRaidMainPanel* panel = GuildRaidMainPanel::GetInstance()) panel->SetupUI();
}

bool GuildRaidManager::GuildBossModel(const GuildBoss& boss) {
  const auto name = static_cast<CharacterName>(boss.bossConfig.characterName);
  const ObjectData* entry = characterDatabase ? characterDatabase->GetCharacterByName(name) : nullptr;
  engine::GameObject* prototype = entry != nullptr ? engine::Templates::Get(entry->Prefab) : nullptr;
  if (prototype == nullptr) {
    engine::Debug::LogError("GuildRaidManager: no catalogue entry for the boss " +
                            std::to_string(boss.bossConfig.characterName));
    return false;
  }
  engine::GameObject* model = engine::Instantiate(prototype, bossPos.get());
  ActorController* actor = model != nullptr ? model->GetComponent<ActorController>() : nullptr;
  if (actor == nullptr) {
    // Without an actor the model cannot fight, so it is removed rather than left standing in the
    // scene.
    if (model != nullptr) engine::Object::Destroy(model);
    engine::Debug::LogError("GuildRaidManager: the boss template has no actor");
    return false;
  }
  model->transform().SetLocalRotation(engine::Quaternion::identity());
  GuildRaidFormat::SetRendererLayer(*model, CombatLayers::Enemy());
  bossModel = model;
  bossActor = actor;
  engine::Ref<GuildRaidManager> self(this);
  // Only stored here; InitGuildBossStat runs when the actor calls it. The Ref turns the call into
  // a no-op if the manager is gone by then.
  actor->InitCustomStats = [self] {
    if (GuildRaidManager* manager = self.get()) manager->InitGuildBossStat();
  };
  if (Health* health = actor->GetHealth()) {
    _hpHandle = health->OnHealthChanged += [] {
      if (GuildRaidMainPanel* panel = GuildRaidMainPanel::GetInstance()) panel->UpdateBossHp();
    };
    _damageHandle = health->OnTakeDamage += [self](int amount) {
      GuildRaidManager* manager = self.get();
      if (manager == nullptr || amount <= 0) return;
      // Saturates rather than wrapping into a negative report.
      const int64_t sum = static_cast<int64_t>(manager->totalDamage) + amount;
      // Adding in 64 bits keeps the sum exact before the cap: 2147483600 plus 100 is stored as
      // 2147483647.
      manager->totalDamage = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
    };
  }
  return true;
}

void GuildRaidManager::InitGuildBossStat() {
  ActorController* actor = bossActor.get();
  if (actor == nullptr || !guildData || !guildData->guild) return;
  const Stats stats = BossStats(guildData->guild->guildBoss.bossConfig);
  // Base and final statistics both start from the same guild values, with a factor of 1.
  actor->GameStats().InitStats(stats, 1.0f);
  actor->FinalStats().InitStats(stats, 1.0f);
  // Runs once: later set-ups of the actor fall back to its own table. Moved out, not destroyed, while it runs.
  auto spent = std::move(actor->InitCustomStats);
  // A moved-from callable is not guaranteed to be empty, so it is cleared explicitly.
  actor->InitCustomStats = nullptr;
  // The display was filled before the actor took these statistics.
  if (GuildRaidMainPanel* panel = GuildRaidMainPanel::GetInstance()) panel->UpdateBossHp();
}

void GuildRaidManager::SetupHero() {
  for (const auto& ref : playerCharacter()) {
    ActorController* hero = ref.get();
    if (hero == nullptr) continue;
    // Each handle is kept beside its hero, because Unsubscribe needs the pair to remove the
    // listener.
    const int handle = hero->OnDead += engine::Delegate<>(this, &GuildRaidManager::CheckPlayerDie);
    _heroDeadHandles.emplace_back(ref, handle);
  }
}

void GuildRaidManager::StartAttack() {
  // An ending may already be set while skills are being chosen, for example by Abort; the fight
  // then never starts.
  if (_ending != Ending::None) return;
  if (GuildRaidMainPanel* panel = GuildRaidMainPanel::GetInstance()) panel->StartCountdown();
  if (ActorController* boss = bossActor.get(); Alive(boss)) {
    boss->StartAttack();
    _bossDeadHandle = boss->OnDead += engine::Delegate<>(this, &GuildRaidManager::CheckEnemyDie);
  }
  for (const auto& ref : playerCharacter()) {
    ActorController* hero = ref.get();
    if (!Alive(hero)) continue;
    // Comes after the skill choice and before this hero's first attack.
    hero->InitFinalStats();
    hero->StartAttack();
    hero->ShowStatBars(healthPopup.get());
  }
}

// The single gate for the three fight endings. If the boss and the last hero fall together, the
// first caller gets true and the second gets false, so EndBattle is started once and one total is
// reported.
bool GuildRaidManager::End(Ending ending) {
  if (_ending != Ending::None) return false;
  _ending = ending;
  if (GuildRaidMainPanel* panel = GuildRaidMainPanel::GetInstance()) panel->StopCountdown();
  return true;
}

void GuildRaidManager::CheckEnemyDie() {
  if (Alive(bossActor.get())) return;
  if (!End(Ending::BossDefeated)) return;
  // The living heroes are collected once, so both loops below treat the same heroes. Effects are
  // cleared from all of them before any celebrates or has its statistics reset.
  std::vector<ActorController*> living;
  for (const auto& ref : playerCharacter())
    if (Alive(ref.get())) living.push_back(ref.get());
  for (ActorController* hero : living)
    if (StatusEffectHandler* effects = hero->statusEffectHandler.get()) effects->ClearEffects();
  for (ActorController* hero : living) {
    PlayAnimation(*hero, GameData::ANIM_CELEBRATE);
    hero->ResetStatsAfterBattle();
  }
  StartRoutine(EndBattle());
}

// Runs on every hero death but goes on only when nobody is left: with three heroes, the first two
// deaths return here and the third ends the raid.
void GuildRaidManager::CheckPlayerDie() {
  for (const auto& ref : playerCharacter())
    if (Alive(ref.get())) return;
  if (!End(Ending::SquadDefeated)) return;
  if (ActorController* boss = bossActor.get()) PlayAnimation(*boss, GameData::ANIM_CELEBRATE);
  StartRoutine(EndBattle());
}

void GuildRaidManager::GuildRaidEndTime() {
  if (!End(Ending::TimeUp)) return;
  // Only this ending leaves both sides standing, so all living actors have to be told to stop.
  AllStopAttack();
  StartRoutine(EndBattle());
}

// Dead actors are skipped, so they are not put into the idle animation.
void GuildRaidManager::AllStopAttack() {
  auto stop = [](ActorController* actor) {
    if (!Alive(actor)) return;
    actor->battleState = BattleState::EndBattle;
    PlayAnimation(*actor, GameData::ANIM_IDLE);
  };
  for (const auto& ref : playerCharacter()) stop(ref.get());
  stop(bossActor.get());
}

// The total is read after the delay, so damage the boss takes during those 1.7 seconds is still
// reported.
engine::Routine GuildRaidManager::EndBattle() {
  co_await engine::WaitForSeconds(kEndDelay);
  TotalDamageToBackEnd();
}

void GuildRaidManager::TotalDamageToBackEnd() {
  ++_reportsSent;
  // The lambda captures nothing and takes its values as parameters, because a coroutine keeps its
  // parameters but not the captures of a temporary lambda. The damage is therefore fixed at the
  // moment of the call.
  auto report = [](engine::Ref<GuildRaidManager> self, int32_t damages) -> engine::Task<void> {
    const bool accepted = co_await GuildBackendApi::AttackGuildBoss(damages);
    if (GuildRaidManager* manager = self.get()) manager->OnReportAnswered(accepted);
  };
  engine::Forget(report(engine::Ref<GuildRaidManager>(this), totalDamage));
}

// The scene closes whether or not the report was accepted; a refusal only adds a notice, and
// nothing is sent again.
void GuildRaidManager::OnReportAnswered(bool accepted) {
  if (!accepted) {
    if (ShowNotifUI* notice = ShowNotifUI::GetInstance()) notice->OnBtnLockShowNotif(kReportFailedText);
  }
  StartRoutine(CloseScene());
}

void GuildRaidManager::Abort(const std::string& message) {
  // Set directly rather than through End, since no clock is running yet. Any value but None also
  // blocks StartAttack and the other endings.
  _ending = Ending::NoRaid;
  HUDSystem* hud = HUDSystem::Existing();
  if (!message.empty()) {
    ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr;
    if (box != nullptr) {
      box->Show(message, nullptr);
    } else {
      engine::Debug::LogWarning("GuildRaidManager: " + message);
    }
  }
  // The message stays until the player closes it; then the raid leaves as it would after a fight.
  engine::Ref<GuildRaidManager> self(this);
  auto leave = [](engine::Ref<GuildRaidManager> manager) -> engine::Routine {
    // Also waits when the message is empty, because the failed operation may have its own message
    // panel open. With no HUD or no such panel it goes on at once.
    co_await engine::WaitWhile([] {
      HUDSystem* shown = HUDSystem::Existing();
      return shown != nullptr && shown->GetActivePanel<ShowMessagePanel>() != nullptr;
    });
    if (GuildRaidManager* m = manager.get()) m->StartRoutine(m->CloseScene());
  };
  StartRoutine(leave(self));
}

engine::Routine GuildRaidManager::CloseScene() {
  // A second call ends here, so the home scene is loaded only once.
  if (_closing) co_return;
  _closing = true;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->StartRoutine(hud->OpenAnim(false));
  co_await engine::WaitForSeconds(kCloseDelay);
  engine::SceneManager::LoadScene(kHomeScene);
}

// Can run twice, as OnDisable and OnDestroy both call it: -1 means no boss listener, and the hero
// list is emptied after use.
void GuildRaidManager::Unsubscribe() {
  if (ActorController* boss = bossActor.get(); boss != nullptr && _bossDeadHandle >= 0) boss->OnDead -= _bossDeadHandle;
  _bossDeadHandle = -1;
  for (auto& [ref, handle] : _heroDeadHandles)
    if (ActorController* hero = ref.get()) hero->OnDead -= handle;
  _heroDeadHandles.clear();
}

}  // namespace OrvaneTeam
