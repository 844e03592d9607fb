#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "journey/Rooms/EnvironmentConfig.h"

class BaseEvent;

namespace OrvaneTeam {

struct JourneyStartResponse;
class DamageNumberDisplay;
class RoomsManager;

// Plays one run in the battle scene: the server's list of days in order, one event object per day. Nothing is
// asked of the server about which day comes next.
class EventsManager : public SingletonBehavior<EventsManager> {
 public:
  static constexpr int MaxJourney = 6;
  static inline const std::string journeyConfigAddress = "journey";
  // The content key of the configuration document of a journey level: 1..6, level 7 is document 1 again.
  static std::string JourneyConfigKey(int journeyLevel);

  engine::Ref<RoomsManager> roomManager;
  std::shared_ptr<EnvironmentConfig> environmentConfig;
  engine::Ref<BaseEvent> currentEvent;
  engine::Ref<BaseEvent> nextEvent;
  EventTypes currentEventType = EventTypes::EMPTY;
  EventTypes nextEventType = EventTypes::EMPTY;
  int _currentDay = 0;
  std::shared_ptr<JourneyStartResponse> _journeyConfigEntity;
  // The scene's floating hit and heal numbers; none shows numbers nowhere.
  engine::Ref<DamageNumberDisplay> ultimateTextDamageManager;
  bool movingEvent = false;
  EnvironmentType _environmentType = EnvironmentType::Village;

  // The victory routine's end (2 s after the last day was passed): the end-of-run popup listens here.
  engine::Event<> OnJourneyWon;

  float MonsterStrengthRate() const;
  std::shared_ptr<JourneyStartResponse> JourneyConfigEntity() const { return _journeyConfigEntity; }
  std::string JourneyName() const;
  int TotalDayInJourney() const;
  EnvironmentType GetEnvironmentType() const { return _environmentType; }

  // Advances the run by one day, or ends it once the days are used up.
  void Move();
  // Plays a battle inside the running day (an event that turns into a fight).
  void GetBattleFromOtherEvent(DayConfigEntity currentDayConfig);
  // The id of the running day's record; empty before the first day or outside the list.
  std::string GetCurrentEventId() const;

  // Day-list builders for runs whose days are made on the device.
  static void AddCamfireEvent(std::vector<DayConfigEntity>& list);
  static void AddBattleEvent(std::vector<DayConfigEntity>& list, BattleDifficult difficulty);
  static void AddDungeonBattleEvent(std::vector<DayConfigEntity>& list, const DayConfigEntity& day);
  static void AddTradeEvent(std::vector<DayConfigEntity>& list);
  template <class Table>
  static EventTypes GetRandomEvent(const Table& table);

  void Start() override;

 private:
  static engine::Task<void> LoadAndMove(engine::Ref<EventsManager> self, DayConfigEntity day, std::string key,
                                        bool handOver);
  void OnArrived(BaseEvent* arrived, bool handOver);
  // A day whose event could not be made: nothing slides, the day counts as passed and Next is re-armed.
  void SkipDay(bool handOver);
  void StopSquadAndRoad();
  engine::Routine VictoryRoutine();
  static EventTypes ParseEventId(const std::string& id);
  static int RandomIndex(int count);

  bool _victoryStarted = false;
};

template <class Table>
EventTypes EventsManager::GetRandomEvent(const Table& table) {
  if (table.size() == 0) return EventTypes::Normal;
  const int index = RandomIndex(static_cast<int>(table.size()));
  auto it = table.begin();
  std::advance(it, index);
  return ParseEventId(it->second.id);
}

}  // namespace OrvaneTeam
