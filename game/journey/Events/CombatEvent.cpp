/*
 * Runs a battle day as a series of waves and settles how it ends. InjectData picks the encounters
 * and loads wave 0; each loaded wave leads to StartAttack, and deaths reported through OnDead lead
 * to CheckEnemyDie or CheckPlayerDie. A cleared wave loads the next one, ends the day through
 * EndBattle or, on the last day, opens the victory popup; a fallen squad opens the defeat popup.
 * _runEnded marks a decided run and isBattling a wave in progress, and the handlers test them so
 * that an end is not settled twice.
 */
#include "journey/Events/CombatEvent.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Actor/FixedWait.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "journey/Battle/DamageNumberDisplay.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Combat/EnemyPlacement.h"
#include "journey/EndGame/RunEndPopup.h"
#include "journey/Events/CustomEventSystem.h"
#include "journey/Events/EventsManager.h"
#include "journey/Events/RaidManager.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

engine::Ref<CombatEvent> CombatEvent::instance;

namespace {
bool Alive(const ActorController* actor) { return actor != nullptr && actor->CurrentHealth() > 0; }
void Play(ActorController& actor, const char* clip) {
  if (ActorAnimator* animator = actor.Animator.get()) animator->PlayAnimation(clip, 1.0f);
}
}  // namespace

engine::Event<const CombatEvent&>& CombatEvent::onWaveStarted() {
  // Created on first use, so it can be subscribed to even while other static objects are still
  // being built.
  static engine::Event<const CombatEvent&> event;
  return event;
}
engine::Event<const CombatEvent&, bool>& CombatEvent::onWaveEnded() {
  static engine::Event<const CombatEvent&, bool> event;
  return event;
}

namespace {
// The wave events live as long as the program, not as long as a battle, so their listeners have to
// be dropped explicitly along with the instance.
engine::StaticResetHook resetHook{[] {
  CombatEvent::onWaveStarted().Clear();
  CombatEvent::onWaveEnded().Clear();
  CombatEvent::instance.reset();
}};
}  // namespace

const std::vector<engine::Ref<ActorController>>& CombatEvent::PlayerCharacters() {
  // The squad spawner's list is the one truth: heroes it spawns later are seen here at once.
  if (PlayerControl* squad = PlayerControl::GetInstance()) playerCharacter = squad->characterSlotBehaviors;
  // Without a squad spawner this is the last list that was copied. The reference is to a member
  // that the next call may overwrite, so fetch it afresh after a wait.
  return playerCharacter;
}

void CombatEvent::Awake() { instance = this; }

void CombatEvent::OnEnable() {
  BaseEvent::OnEnable();
  // Set again at each enabling, so that the battle enabled last is the one found through instance.
  instance = this;
  BattleHost::Set(this);
  _runEnded = false;
  isBattling = false;
  isEndBattle = false;
  // Heroes are watched from here on, not only during a wave, so a squad that falls between fights
  // also ends the run.
  for (const auto& hero : PlayerCharacters())
    if (ActorController* actor = hero.get()) WatchHero(*actor);
}

void CombatEvent::OnDisable() {
  BaseEvent::OnDisable();
  UnwatchAll();
  ReleaseFallen();
  isBattling = false;
  BattleHost::Clear(this);
}

void CombatEvent::OnDestroy() { BattleHost::Clear(this); }

std::optional<float> CombatEvent::MonsterStrengthRate() const {
  if (EventsManager* run = EventsManager::GetInstance()) return run->MonsterStrengthRate();
  return std::nullopt;
}

engine::Transform* CombatEvent::HealthPopup() const { return RaidManager::HealthPopup.get(); }

IDamageNumberDisplay* CombatEvent::DamageNumbers() {
  EventsManager* driver = EventsManager::GetInstance();
  return driver ? driver->ultimateTextDamageManager.get() : nullptr;
}

// A null info counts as a journey, where the group is chosen by difficulty; a dungeon chooses by
// its type. Any other kind of battle gives null. The pointer refers to an entry of the GameData
// tables, which keep ownership.
const EncounterDifficultData* CombatEvent::EncounterGroup(const BattleInfo* info, BattleDifficult difficulty) {
  if (info == nullptr || info->IsJourney() || info->IsTutorial()) {
    auto it = GameData::DictEncountersDifficult.find(difficulty);
    return it == GameData::DictEncountersDifficult.end() ? nullptr : &it->second;
  }
  if (info->IsDungeon()) {
    auto it = GameData::DictDungeonBattleEncounters.find(info->DungeonType());
    return it == GameData::DictDungeonBattleEncounters.end() ? nullptr : &it->second;
  }
  return nullptr;
}

std::vector<std::string> CombatEvent::DrawEncounter(const BattleInfo* info, BattleDifficult difficulty,
                                                    std::mt19937& random) {
  const EncounterDifficultData* group = EncounterGroup(info, difficulty);
  if (group == nullptr || group->Encounters.empty()) return {};
  const auto count = static_cast<int>(group->Encounters.size());
  if (info != nullptr && info->IsDungeon()) {
    // The day index wraps round the list and stays in range even when negative. With 3 encounters,
    // index 7 gives 1, and index -1 gives ((-1) + 3) % 3 = 2. Dungeon days therefore follow the
    // list in order, while other battles draw at random.
    const int index = ((info->DungeonPlayingDayIndex() % count) + count) % count;
    return {group->Encounters[static_cast<std::size_t>(index)]};
  }
  const int index = std::uniform_int_distribution<int>(0, count - 1)(random);
  return {group->Encounters[static_cast<std::size_t>(index)]};
}

void CombatEvent::InjectData(DayConfigEntity day) {
  BaseEvent::InjectData(std::move(day));
  _waveCount = 0;
  _runEnded = false;
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayMusic("BattleMusic", true);
  if (EnemyPlacement* placement = enemyPlacement.get())
    placement->transform().SetLocalPosition(originPosEnemyPlacement);

  const BattleInfo* info = PlayerData::battleInfo.get();
  DayData& data = _dayConfigEntity.data;
  std::mt19937 random(std::random_device{}());
  // A day that names its own encounters keeps them, one wave for each: three ids make three waves.
  // A drawn day gets a single id and so a single wave; if nothing can be drawn the list stays
  // empty and LoadWave(0) passes the battle over.
  if (data.possible_encounter.empty()) data.possible_encounter = DrawEncounter(info, data.BattleDifficult, random);
  if (const EncounterDifficultData* group = EncounterGroup(info, data.BattleDifficult); group && !group->text.empty()) {
    const auto count = static_cast<int>(group->text.size());
    // When the group has no text, openCombatTxt keeps the value it had.
    openCombatTxt = group->text[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, count - 1)(random))];
  }
  // Must be set before LoadWave, which compares the wave index with it.
  _totalWave = static_cast<int>(data.possible_encounter.size());
  Forget(LoadWave(0));
  if (StorylineUI* story = StorylineUI::GetInstance())
    story->ShowStoryUI(openCombatTxt, {}, _dayConfigEntity, _dayConfigEntity.type == EventTypes::Battle);
}

// Spawns the enemies of one wave and leads on to its fight. Every failure (no such wave, unknown
// encounter, nobody spawned) goes to SkipWave, because a wave without enemies would have no death
// to end it. The first wave goes on through PlayEvent, which also waits for the squad; later ones
// walk in.
engine::Task<void> CombatEvent::LoadWave(int wave) {
  if (wave >= _totalWave) {
    engine::Debug::LogError("Dont have any enemy wave, check file json config journey");
    SkipWave("no encounter for wave " + std::to_string(wave + 1));
    co_return;
  }
  const std::string& id = _dayConfigEntity.data.possible_encounter[static_cast<std::size_t>(wave)];
  auto found = GameData::DictEncounters.find(id);
  if (found == GameData::DictEncounters.end()) {
    engine::Debug::LogError("Missing encounter " + id);
    SkipWave("missing encounter " + id);
    co_return;
  }
  // Copied, so that the id and enemy list stay valid while the spawn below is awaited.
  const EncounterEntity encounter = found->second;
  ReleaseFallen();
  mobs.clear();
  if (EnemyPlacement* placement = enemyPlacement.get()) {
    placement->enemies.clear();
    const std::vector<engine::Ref<ActorController>>* spawned =
        co_await placement->SpawnEnemy(encounter.id, encounter.enemy_list);
    if (spawned != nullptr)
      for (const auto& enemy : *spawned)
        if (enemy) mobs.push_back(enemy);
  }
  if (mobs.empty()) {
    SkipWave("no enemy of encounter " + id + " could be spawned");
    co_return;
  }
  co_await engine::Delay(kWaveArrivalMs, true);
  if (wave == 0) {
    StartRoutine(PlayEvent());
  } else {
    co_await WalkInWave();
  }
}

engine::Task<void> CombatEvent::WalkInWave() {
  for (const auto& enemy : mobs)
    if (ActorController* actor = enemy.get()) Play(*actor, GameData::ANIM_MOVE);
  // OnWaveCleared has moved the placement away by kNextWaveOffset; this slide brings it, with the
  // enemies, back to its origin in 2.5 seconds.
  if (EnemyPlacement* placement = enemyPlacement.get())
    engine::Tweens::LocalMove(placement->transform(), originPosEnemyPlacement, 2.5f);
  // Started, not awaited: the countdown to the fight runs alongside the walk-in and begins with
  // it, so kNextWaveDelay and kWalkInMs are measured from about the same moment.
  StartRoutine(PlayNextWave());
  co_await engine::Delay(kWalkInMs, true);
  StopRoad();
  for (const auto& enemy : mobs)
    if (ActorController* actor = enemy.get()) Play(*actor, GameData::ANIM_IDLE);
}

// Counts a wave that cannot be fought as cleared, so the day still moves on. With two waves and
// the first one missing, _waveCount becomes 1 and wave index 1 is loaded. Neither onWaveStarted
// nor onWaveEnded is raised for such a wave.
void CombatEvent::SkipWave(const std::string& why) {
  engine::Debug::LogError("The battle's wave " + std::to_string(_waveCount + 1) + " is passed over: " + why);
  isBattling = true;  // lets the clear below act once for this wave
  OnWaveCleared();
}

void CombatEvent::ShowRageSkillActive(CharacterName characterName) {
  if (MainPanel* hud = MainPanel::GetInstance()) hud->ShowRageSkillActive(characterName);
}

void CombatEvent::StartSpawnChampionUI() {
  if (MainPanel* hud = MainPanel::GetInstance()) hud->StartSpawnChampionUI();
}

void CombatEvent::StartEventSequence() { StartRoutine(CheckEventForBtnLater()); }

engine::Routine CombatEvent::CheckEventForBtnLater() {
  co_await engine::WaitForSeconds{kNextButtonDelay};
  MainPanel* hud = MainPanel::GetInstance();
  // Only the move to this day is overwritten: a fight that has begun or a day already over keeps its button.
  if (hud == nullptr || isBattling || _runEnded || hud->_buttonStartState != StartButtonState::Running) co_return;
  hud->CheckEventForBtn(false);
}

engine::Routine CombatEvent::PlayEvent() {
  if (PlayerCharacters().empty())
    if (CustomEventSystem* hub = CustomEventSystem::GetInstance()) hub->QuerryPlayerCharatersList();
  // The list is read again each frame, since the heroes may be spawned after the battle has been
  // loaded.
  while (PlayerCharacters().empty()) {
    // A squad that fields no hero loses at once: no wave would ever begin and no death would end it.
    if (PlayerControl* squad = PlayerControl::GetInstance(); squad && squad->HasSpawned()) {
      engine::Debug::LogError("The squad fields no hero: the battle is lost");
      CheckPlayerDie();
      co_return;
    }
    co_await engine::NextFrame{};
  }
  // The fight starts on a fixed step, a set game time after the squad is known, so its course is the same at
  // any frame rate and game speed.
  co_await WaitFixedSeconds(kFirstFightDelay);
  if (MainPanel* hud = MainPanel::GetInstance())
    hud->SetNextButtonState(false, "Fighting", StartButtonState::Fighting, true);
  StartAttack();
}

engine::Routine CombatEvent::PlayNextWave() {
  // On the fixed step, as the first fight: the heroes walk back on it too.
  co_await WaitFixedSeconds(kNextWaveDelay);
  while (!LivingHeroesBack()) co_await engine::WaitForFixedUpdate{};
  co_await WaitFixedSeconds(kNextWaveSettle);
  StartAttack();
}

// Puts both sides into the fight. It does nothing once the run is decided, because the routines
// that lead here may still be waiting when the squad falls.
void CombatEvent::StartAttack() {
  if (_runEnded) return;
  isBattling = true;
  isEndBattle = false;
  _waveStartTime = engine::Time::timeAsDouble();
  for (const auto& enemy : mobs) {
    ActorController* actor = enemy.get();
    if (!Alive(actor)) continue;
    actor->StartAttack();
    WatchEnemy(*actor);
  }
  for (const auto& hero : PlayerCharacters()) {
    ActorController* actor = hero.get();
    if (actor == nullptr) continue;
    // Watched before the health test, so a hero who is down now but revived later still reports
    // its next death. Repeated calls add no second subscription.
    WatchHero(*actor);
    if (!Alive(actor)) continue;
    actor->InitFinalStats();
    actor->StartAttack();
  }
  // Raised before the defeat check, so listeners get a wave's start before its end even when the
  // wave is lost on the spot.
  onWaveStarted().Invoke(*this);
  // A squad that fell outside a fight (a day's health loss) has no one to fight: the run is lost here, where
  // no death would ever come to end it.
  CheckPlayerDie();
}

// Called on each watched enemy's death, and clears the wave only when nobody in mobs is left
// alive. Enemies added during the fight through AddToMobList therefore keep the wave open.
void CombatEvent::CheckEnemyDie() {
  if (!isBattling || _runEnded) return;
  for (const auto& enemy : mobs)
    if (Alive(enemy.get())) return;
  // A squad that fell with the last enemy has lost: the defeat owns the end.
  if (!AnyHeroAlive()) return;
  onWaveEnded().Invoke(*this, true);
  OnWaveCleared();
}

void CombatEvent::OnWaveCleared() {
  isBattling = false;
  // From here _waveCount is both the number of waves done and the index of the next one. With two
  // waves, the first clear gives 1 < 2 and loads index 1; the second gives 2 and falls through to
  // the end of the day.
  _waveCount += 1;
  for (const auto& hero : PlayerCharacters())
    if (ActorController* actor = hero.get(); Alive(actor))
      if (StatusEffectHandler* effects = actor->statusEffectHandler.get()) effects->ClearEffects();
  // Collected here because LoadWave empties mobs; ReleaseFallen destroys them at the next load or
  // when the event is disabled.
  for (const auto& enemy : mobs)
    if (ActorController* actor = enemy.get(); actor && actor->IsActorDead()) _fallen.push_back(enemy);

  if (_waveCount < _totalWave) {
    WalkHeroesBack(false);
    // Moved away before the load, so that the next wave has a distance to walk; WalkInWave slides
    // it back.
    if (EnemyPlacement* placement = enemyPlacement.get())
      placement->transform().SetLocalPosition(originPosEnemyPlacement + kNextWaveOffset);
    Forget(LoadWave(_waveCount));
    return;
  }
  EventsManager* run = EventsManager::GetInstance();
  const int totalDays = run ? run->TotalDayInJourney() : 0;
  // On a 30-day run, day 29 goes on to EndBattle and day 30 to victory. Without a run driver the
  // total is 0, so a day numbered 1 already counts as the last.
  if (_dayConfigEntity.number < totalDays) {
    WalkHeroesBack(true);
    // Keeps a second EndBattle from starting, which would pay the day's rewards twice; StartAttack
    // and OnEnable clear the flag.
    if (!isEndBattle) {
      isEndBattle = true;
      StartRoutine(EndBattle());
    }
    return;
  }
  // The last day's battle is won: the victory popup settles the run; this day's rewards are not applied.
  _runEnded = true;
  StopRoad();
  for (const auto& hero : PlayerCharacters())
    if (ActorController* actor = hero.get(); Alive(actor)) Play(*actor, GameData::ANIM_CELEBRATE);
  StartRoutine(VictoryRoutine());
}

// Between waves the heroes keep their battle stats (resetStats is false); these are reset only
// when the day's last wave is done and more days follow.
void CombatEvent::WalkHeroesBack(bool resetStats) {
  for (const auto& hero : PlayerCharacters()) {
    ActorController* actor = hero.get();
    if (!Alive(actor)) continue;
    // Only a hero that fought walks back; one that never left its place (a wave passed over) stays.
    if (actor->battleState == BattleState::Attack) actor->MoveBackOriginPos(true);
    if (resetStats) actor->ResetStatsAfterBattle();
  }
}

engine::Routine CombatEvent::WaitForArrival() {
  // A day ended before its event has arrived (a wave that could not load) waits for the arrival, so the day
  // counts as passed and Next is never re-armed while the driver still slides this day in.
  while (EventsManager* run = EventsManager::GetInstance()) {
    if (!run->movingEvent) break;
    co_await engine::NextFrame{};
  }
}

engine::Routine CombatEvent::VictoryRoutine() {
  co_await WaitForArrival();
  co_await engine::WaitForSeconds{kVictoryDelay};
  // Tested after the waits, since another end popup may have opened in the meantime. In that case
  // OnJourneyWon is not raised either.
  if (RunEndPopup::AnyShowing()) co_return;
  if (EventsManager* run = EventsManager::GetInstance()) run->OnJourneyWon.Invoke();
  RunEndPopup::OpenVictory();
}

engine::Routine CombatEvent::EndBattle() {
  // Dead heroes are not waited for, and a squad with no living hero counts as back, so this loop
  // cannot hang on the fallen.
  co_await engine::WaitForSeconds{0.3f};
  while (!LivingHeroesBack()) co_await engine::NextFrame{};
  co_await WaitForArrival();
  // The squad fell while walking back: the defeat popup ends the run, not this day.
  if (_runEnded) co_return;
  if (MainPanel* hud = MainPanel::GetInstance())
    if (hud->NextBtn) hud->NextBtn->gameObject().SetActive(true);
  if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayMusic("JourneyMusic", true);
  EndEventSequence();
}

void CombatEvent::CheckPlayerDie() {
  if (_runEnded) return;
  if (AnyHeroAlive()) return;
  // Set before the listeners run, so a further death caused by one of them returns at the top and
  // opens no second defeat.
  _runEnded = true;
  // A squad lost outside a wave, such as one that fields no hero, ends the run without a
  // wave-ended event.
  if (isBattling) onWaveEnded().Invoke(*this, false);
  isBattling = false;
  for (const auto& enemy : mobs) {
    if (ActorController* actor = enemy.get(); Alive(actor)) {
      // Takes the surviving enemies out of the fight before they celebrate.
      actor->battleState = BattleState::EndBattle;
      Play(*actor, GameData::ANIM_CELEBRATE);
    }
  }
  Forget(OpenDefeatLater());
}

engine::Task<void> CombatEvent::OpenDefeatLater() {
  co_await engine::Delay(kPopupDelayMs, true);
  if (!RunEndPopup::AnyShowing()) RunEndPopup::OpenDefeat();
}

void CombatEvent::SetupAttackAfterSpawn(ActorController& actor) {
  WatchEnemy(actor);
  actor.StartAttack();
}

// Only makes the actor count when CheckEnemyDie looks for survivors, and ignores one already
// listed. Its death is reported only once it is watched, which SetupAttackAfterSpawn takes care
// of.
void CombatEvent::AddToMobList(ActorController& actor) {
  if (std::none_of(mobs.begin(), mobs.end(), [&](const auto& m) { return m.get() == &actor; }))
    mobs.emplace_back(&actor);
}

void CombatEvent::DiscardOnDeadAction(ActorController& actor) {
  for (auto it = _enemyWatches.begin(); it != _enemyWatches.end(); ++it) {
    if (it->actor.get() != &actor) continue;
    actor.OnDead -= it->handle;
    // The erase invalidates the iterator, so the loop has to stop here; WatchEnemy keeps one entry
    // per actor, so there is nothing more to find.
    _enemyWatches.erase(it);
    return;
  }
}

void CombatEvent::AssignOnDeadActionAll() {
  for (const auto& enemy : mobs)
    if (ActorController* actor = enemy.get(); Alive(actor)) WatchEnemy(*actor);
}

// Deaths after this do not reach CheckEnemyDie until the enemy is watched again; dead enemies keep
// their entries, which UnwatchAll clears.
void CombatEvent::DiscardOnDeadActionAll() {
  for (const auto& enemy : mobs)
    if (ActorController* actor = enemy.get(); Alive(actor)) DiscardOnDeadAction(*actor);
}

// Called at enabling and again at every wave, so a hero already listed is skipped; otherwise each
// death would run CheckPlayerDie several times. The stored handle is what UnwatchAll needs to
// unsubscribe.
void CombatEvent::WatchHero(ActorController& hero) {
  for (const auto& w : _heroWatches)
    if (w.actor.get() == &hero) return;
  _heroWatches.push_back({engine::Ref<ActorController>(&hero), hero.OnDead += {this, &CombatEvent::CheckPlayerDie}});
}

void CombatEvent::WatchEnemy(ActorController& enemy) {
  for (const auto& w : _enemyWatches)
    if (w.actor.get() == &enemy) return;
  _enemyWatches.push_back({engine::Ref<ActorController>(&enemy), enemy.OnDead += {this, &CombatEvent::CheckEnemyDie}});
}

// Needed when the event is disabled, because heroes outlast a single battle and their OnDead would
// go on calling an event that is no longer playing.
void CombatEvent::UnwatchAll() {
  for (auto* list : {&_heroWatches, &_enemyWatches}) {
    for (auto& w : *list)
      if (ActorController* actor = w.actor.get()) actor->OnDead -= w.handle;
    list->clear();
  }
}

void CombatEvent::ReleaseFallen() {
  // Fallen enemies are released. Not parked in their pool: an actor starts once, so one taken again would
  // join the next wave already dead.
  for (const auto& enemy : _fallen)
    if (ActorController* actor = enemy.get(); actor && actor->IsActorDead()) engine::Object::Destroy(&actor->gameObject());
  _fallen.clear();
}

bool CombatEvent::AnyHeroAlive() {
  for (const auto& hero : PlayerCharacters())
    if (Alive(hero.get())) return true;
  return false;
}

bool CombatEvent::LivingHeroesBack() {
  for (const auto& hero : PlayerCharacters()) {
    ActorController* actor = hero.get();
    // Fighting or still walking back; a hero that has not fought yet stands at its place.
    if (Alive(actor) && (actor->battleState == BattleState::Attack || actor->battleState == BattleState::EndBattle))
      return false;
  }
  return true;
}

void CombatEvent::StopRoad() {
  if (EventsManager* run = EventsManager::GetInstance())
    if (RoomsManager* rooms = run->roomManager.get()) rooms->StopMove();
}

}  // namespace OrvaneTeam
