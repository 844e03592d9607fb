/*
 * Steps a run through its day list. Start takes the list and sets the scenery, and each Move loads
 * the next day's event object, slides it in and lets OnArrived make it the current one. Battles
 * handed over by a running event take the same path through LoadAndMove, but do not advance the
 * day counter. The flag movingEvent blocks Move from the press until OnArrived or SkipDay clears
 * it. Once the counter reaches the end of the list, Move starts the victory instead.
 */
#include "journey/Events/EventsManager.h"

#include <random>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/Find.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "journey/Battle/MainPanel.h"
#include "journey/EndGame/RunEndPopup.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Rooms/RoomsManager.h"
#include "journey/Squad/RunSquad.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

// The second modulo keeps the remainder non-negative for levels below zero, and remainder 0 stands
// for the last document: level 6 gives 6, level 7 gives 1, level -1 gives 5.
std::string EventsManager::JourneyConfigKey(int journeyLevel) {
  int n = ((journeyLevel % MaxJourney) + MaxJourney) % MaxJourney;
  if (n == 0) n = MaxJourney;
  return journeyConfigAddress + std::to_string(n);
}

float EventsManager::MonsterStrengthRate() const {
  return _journeyConfigEntity ? _journeyConfigEntity->monsterStrengthRate : 1.0f;
}
std::string EventsManager::JourneyName() const { return _journeyConfigEntity ? _journeyConfigEntity->journeyName : ""; }
int EventsManager::TotalDayInJourney() const { return _journeyConfigEntity ? _journeyConfigEntity->TotalDays() : 0; }

void EventsManager::Start() {
  const std::shared_ptr<BattleInfo> info = PlayerData::battleInfo;
  if (info) _journeyConfigEntity = info->JourneyData();
  if (!_journeyConfigEntity) {
    engine::Debug::LogError("The run has no day list: it ends at the first press");
    // An empty record stands in so that the dereferences below and in Move have an object to work
    // on.
    _journeyConfigEntity = std::make_shared<JourneyStartResponse>();
  }
  // A dungeon's enemies grow 10 % stronger per dungeon day, whatever the server sent.
  if (info && info->IsDungeon())
    _journeyConfigEntity->monsterStrengthRate = 1.0f + 0.1f * static_cast<float>(info->DungeonPlayingDayIndex());

  if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayMusic("JourneyMusic", true);

  int landscape = 0;
  if (!info || info->IsJourney()) {
    const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 1;
    // Four landscapes repeat by level: levels 1 to 4 give 0 to 3 and level 5 gives 0 again. Adding
    // 4 keeps level 0 in range, at 3.
    landscape = ((level - 1) % 4 + 4) % 4;
  } else if (info->IsDungeon()) {
    landscape = static_cast<int>(info->DungeonType());
  } else {
    landscape = info->TutorialLevel();
  }
  _environmentType = static_cast<EnvironmentType>(landscape);
  // Without a matching entry only the welcome text is left out; the environment type is already
  // set.
  const EnvironmentData* data = environmentConfig ? environmentConfig->Find(_environmentType) : nullptr;
  if (data == nullptr) {
    engine::Debug::Log("Missing config for enviroment");
    return;
  }
  if (StorylineUI* story = StorylineUI::GetInstance()) story->ShowStoryUI(data->WellcomeText, {}, std::nullopt, false);
}

void EventsManager::Move() {
  // The counter is both the number of days passed and the index of the next one. With three days,
  // Move plays indexes 0, 1 and 2, and the call that finds it at 3 starts the victory.
  if (_currentDay >= TotalDayInJourney()) {
    if (_victoryStarted) return;
    _victoryStarted = true;
    if (roomManager) roomManager->isMove = false;
    if (RunSquad* squad = engine::FindObjectOfType<RunSquad>())
      for (IRunHero* hero : squad->Heroes())
        if (hero != nullptr && hero->CurrentHealth() > 0) hero->PlayAnimation(GameData::ANIM_CELEBRATE);
    StartRoutine(VictoryRoutine());
    return;
  }
  if (movingEvent) return;
  movingEvent = true;
  // This is a copy, so numbering the day from 1 does not touch the list.
  DayConfigEntity day = _journeyConfigEntity->events[static_cast<size_t>(_currentDay)];
  day.number = _currentDay + 1;
  std::string key = engine::EnumToString(day.type);
  Forget(LoadAndMove(this, std::move(day), std::move(key), false));
}

// The asset key is that of a battle whatever type the given day carries.
void EventsManager::GetBattleFromOtherEvent(DayConfigEntity currentDayConfig) {
  Forget(LoadAndMove(this, std::move(currentDayConfig), engine::EnumToString(EventTypes::Battle), true));
}

// Static, with a reference passed by value, because the manager may be destroyed while the asset
// loads. After the wait the reference is read again before any member is used.
engine::Task<void> EventsManager::LoadAndMove(engine::Ref<EventsManager> self, DayConfigEntity day, std::string key,
                                              bool handOver) {
  // An event that was loaded but has not arrived goes back to the pool before another takes its
  // place.
  if (EventsManager* manager = self.get(); manager && manager->nextEvent) {
    engine::Debug::Log(" Recycle next " + (manager->currentEvent ? manager->currentEvent->gameObject().name() : ""));
    ObjectPoolExt::Recycle(&manager->nextEvent->gameObject());
    manager->nextEvent = nullptr;
  }
  engine::GameObject* instance = co_await DataLoader::LoadAndUseAssetAsync(key);
  EventsManager* manager = self.get();
  // With no manager left to own it, the loaded object is returned to the pool here.
  if (manager == nullptr) {
    if (instance != nullptr) ObjectPoolExt::Recycle(instance);
    co_return;
  }
  if (instance == nullptr) {
    engine::Debug::LogError("Missing event with address " + key);
    manager->SkipDay(handOver);
    co_return;
  }
  BaseEvent* event = instance->GetComponent<BaseEvent>();
  if (event == nullptr) {
    engine::Debug::LogError("Missing event Id " + (handOver ? manager->gameObject().name() : key));
    ObjectPoolExt::Recycle(instance);
    manager->SkipDay(handOver);
    co_return;
  }
  manager->nextEvent = event;
  // The event gets its day before it slides in, as OnArrived starts its sequence straight away.
  event->InjectData(std::move(day));
  instance->transform().SetParent(&manager->transform(), false);
  instance->transform().SetLocalPosition({11, 0, 0});

  // The outgoing event slides without a callback; OnArrived recycles it once the new one is in
  // place.
  if (manager->currentEvent) manager->currentEvent->Move(nullptr);
  if (handOver) {
    if (RunSquad* squad = engine::FindObjectOfType<RunSquad>()) squad->Move(1);
    // Move has already set this flag for an ordinary day; a hand-over sets it only now, after its
    // load succeeded.
    manager->movingEvent = true;
  }
  if (manager->roomManager) {
    manager->roomManager->isMove = true;
    manager->roomManager->_increaseSpeed = 1;
  }
  engine::Ref<BaseEvent> arriving(event);
  event->Move([self, arriving, handOver] {
    if (EventsManager* m = self.get(); m && arriving) m->OnArrived(arriving.get(), handOver);
  });
}

void EventsManager::OnArrived(BaseEvent* arrived, bool handOver) {
  // The identity test keeps an event that is already current from being recycled as it arrives.
  if (currentEvent && currentEvent.get() != arrived) ObjectPoolExt::Recycle(&currentEvent->gameObject());
  currentEvent = arrived;
  if (arrived->IsStopMove()) StopSquadAndRoad();
  // Cleared before the sequence starts: a battle handed over from that sequence would otherwise
  // make LoadAndMove recycle the event now playing.
  nextEvent = nullptr;
  // A hand-over's battle belongs to the running day: the counter stays, but the running kind is the fight's,
  // so combat treats the day as a battle.
  currentEventType = arrived->eventTypes;
  // Counted before the sequence starts, so GetCurrentEventId already names this day while it runs.
  if (!handOver) _currentDay += 1;
  arrived->StartEventSequence();
  movingEvent = false;
  engine::Debug::Log("current event type: " + engine::EnumToString(currentEventType));
}

void EventsManager::SkipDay(bool handOver) {
  // A failed hand-over leaves the counter alone, because the day it belongs to was counted when
  // its event arrived.
  if (!handOver) _currentDay += 1;
  movingEvent = false;
  StopSquadAndRoad();
  if (MainPanel* hud = MainPanel::GetInstance()) hud->CheckEventForBtn(true);
}

void EventsManager::StopSquadAndRoad() {
  if (RunSquad* squad = engine::FindObjectOfType<RunSquad>()) squad->StopMove();
  if (roomManager) roomManager->isMove = false;
}

engine::Routine EventsManager::VictoryRoutine() {
  co_await engine::WaitForSeconds{2.0f};
  engine::Debug::Log("Journey won");
  OnJourneyWon.Invoke();
  RunEndPopup::OpenVictory();
}

std::string EventsManager::GetCurrentEventId() const {
  // The counter is one ahead of the running day: at 1 the record is index 0, and at 0 no day has
  // begun.
  const int index = _currentDay - 1;
  if (index < 0 || index >= TotalDayInJourney()) return "";
  return _journeyConfigEntity->events[static_cast<size_t>(index)].id;
}

void EventsManager::AddCamfireEvent(std::vector<DayConfigEntity>& list) {
  DayConfigEntity day;
  day.type = EventTypes::CampfireEvent;
  list.push_back(std::move(day));
}

// The reward comes from the difficulty table; a difficulty it lacks keeps the default reward. Like
// the other builders, this leaves the day number to Move.
void EventsManager::AddBattleEvent(std::vector<DayConfigEntity>& list, BattleDifficult difficulty) {
  DayConfigEntity day;
  day.type = EventTypes::Battle;
  day.data.BattleDifficult = difficulty;
  if (auto it = GameData::DictEncountersDifficult.find(difficulty); it != GameData::DictEncountersDifficult.end())
    day.data.reward = it->second.reward;
  list.push_back(std::move(day));
}

// Only the reward is taken over from the source day; the other fields keep their defaults.
void EventsManager::AddDungeonBattleEvent(std::vector<DayConfigEntity>& list, const DayConfigEntity& source) {
  DayConfigEntity day;
  day.type = EventTypes::Battle;
  day.data.reward = source.data.reward;
  list.push_back(std::move(day));
}

void EventsManager::AddTradeEvent(std::vector<DayConfigEntity>& list) {
  DayConfigEntity day;
  day.type = GetRandomEvent(GameData::DictTradeEvent);
  list.push_back(std::move(day));
}

// An id that names no event type is logged and becomes Normal, so a bad table row still yields a
// day.
EventTypes EventsManager::ParseEventId(const std::string& id) {
  EventTypes type = EventTypes::Normal;
  if (!engine::TryParseEnum(id, type)) {
    engine::Debug::Log("Error pase event " + id);
    return EventTypes::Normal;
  }
  return type;
}

// Both bounds are inclusive, so a count of 4 gives 0 to 3. The count must be at least 1, which
// GetRandomEvent ensures by returning early on an empty table.
int EventsManager::RandomIndex(int count) {
  std::mt19937 generator(std::random_device{}());
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}  // namespace OrvaneTeam
