/*
 * Keeps the catalogue in two forms: the parsed tree, which answers questions about days and rates,
 * and maps keyed by id, which answer those about events and encounters. OnLoaded sets both, so
 * code that replaces eventData directly leaves the maps on the old content.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentStore.h"
#include "foundation/Data/EventDataJson.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace OrvaneTeam {

// The local journey event catalogue ("FakeEvent") with its lookups; loaded when the component is created.
class LoadJsonEvent : public SingletonBehavior<LoadJsonEvent> {
 public:
  static constexpr const char* kContentKey = "FakeEvent";

  std::shared_ptr<EventDataJson> eventData;
  OrderedMap<std::string, std::string> eventTextMap;
  OrderedMap<std::string, std::vector<Reward>> eventRewardMap;
  OrderedMap<std::string, Encounter> encounterMap;
  OrderedMap<std::string, EventList> eventDictionary;

  void Awake() override;
  void Update() override;

  // Builds the catalogue and its maps from the content's text.
  void OnLoaded(const std::string& text);

  std::string GetEventText(const std::string& eventId) const;
  std::vector<Reward> GetEventRewards(const std::string& eventId) const;
  int GetDayNumberByEventId(const std::string& eventId) const;
  std::vector<Day> GetJourneyDays() const;
  // Points into eventData's day list, so it must not be kept once that catalogue is replaced or
  // the list changes.
  const Day* GetJourneyDay(int dayNumber) const;
  std::vector<std::string> GetPossibleEncounters(int dayNumber) const;
  std::string GetDayEventId(int dayNumber) const;
  // Points into encounterMap; null for an unknown id.
  const Encounter* GetEncounter(const std::string& encounterId) const;
  std::shared_ptr<ListEnemy> GetEncounterEnemies(const std::string& encounterId) const;
  float GetMonsterStrengthRate() const;
  float GetCoinRewardRate() const;

 private:
  // Set only while a load is pending; Update empties it when the load is done.
  std::shared_ptr<engine::ContentOperation<std::string>> _load;
};

}  // namespace OrvaneTeam
