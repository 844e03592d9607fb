/*
 * Loads the event catalogue's text, parses it and answers lookups by event id, encounter id or day
 * number. Awake starts the load, Update polls it without blocking, and OnLoaded stores the parsed
 * tree and fills the maps. Until that has succeeded, lookups give fallbacks such as an empty list,
 * null, -1 or a rate of 1.
 */
#include "foundation/Data/LoadJsonEvent.h"

#include "engine/log/Debug.h"
#include "foundation/Parsers/JsonParser.h"

namespace OrvaneTeam {

void LoadJsonEvent::Awake() {
  SingletonBehavior::Awake();
  _load = engine::ContentStore::LoadText(kContentKey);
}

void LoadJsonEvent::Update() {
  if (!_load || !_load->IsDone()) return;
  // Moving the handle out leaves _load null, so later updates return at once: the outcome is
  // handled a single time and a failed load is not retried.
  const auto load = std::move(_load);
  if (load->Status() != engine::ContentStatus::Succeeded) {
    engine::Debug::LogError(std::string("LoadJsonEvent: loading the JSON from the content store failed: ") + kContentKey);
    return;
  }
  OnLoaded(load->Result());
}

void LoadJsonEvent::OnLoaded(const std::string& text) {
  JsonParser parser;
  std::shared_ptr<EventDataJson> data;
  // Rejected text returns before any member is touched, so a catalogue already in place stays as
  // it was.
  if (!parser.TryParse(text, data) || !data) return;
  // The catalogue's reader fills fields only: the `type` properties stay 0.
  for (auto& e : data->event_list) e.SetType(0);
  for (auto& e : data->encounters) e.SetType(0);
  eventData = data;
  for (const auto& e : eventData->event_list) {
    // When an id occurs twice, the later text and rewards win but the entry keeps its first place.
    eventTextMap.insert_or_assign(e.id, e.text);
    eventRewardMap.insert_or_assign(e.id, e.reward);
  }
  // The map's copy shares its enemy_list with the record in eventData, so a change to that
  // ListEnemy shows in both.
  for (const auto& e : eventData->encounters) encounterMap.insert_or_assign(e.id, e);
}

std::string LoadJsonEvent::GetEventText(const std::string& eventId) const {
  if (const auto* text = eventTextMap.TryGet(eventId)) return *text;
  return "Event không tồn tại!";
}

std::vector<Reward> LoadJsonEvent::GetEventRewards(const std::string& eventId) const {
  if (const auto* rewards = eventRewardMap.TryGet(eventId)) return *rewards;
  return {};
}

int LoadJsonEvent::GetDayNumberByEventId(const std::string& eventId) const {
  if (!eventData || !eventData->journey) return -1;
  // The first matching day wins; an empty eventId matches the first day whose event_id is empty.
  for (const auto& day : eventData->journey->days)
    if (day.event_id == eventId) return day.number;
  return -1;
}

std::vector<Day> LoadJsonEvent::GetJourneyDays() const {
  if (!eventData || !eventData->journey) return {};
  return eventData->journey->days;
}

const Day* LoadJsonEvent::GetJourneyDay(int dayNumber) const {
  if (!eventData || !eventData->journey) return nullptr;
  for (const auto& day : eventData->journey->days)
    if (day.number == dayNumber) return &day;
  return nullptr;
}

std::vector<std::string> LoadJsonEvent::GetPossibleEncounters(int dayNumber) const {
  const Day* day = GetJourneyDay(dayNumber);
  return day ? day->possible_encounter : std::vector<std::string>{};
}

std::string LoadJsonEvent::GetDayEventId(int dayNumber) const {
  const Day* day = GetJourneyDay(dayNumber);
  return day ? day->event_id : std::string();
}

const Encounter* LoadJsonEvent::GetEncounter(const std::string& encounterId) const {
  return encounterMap.TryGet(encounterId);
}

std::shared_ptr<ListEnemy> LoadJsonEvent::GetEncounterEnemies(const std::string& encounterId) const {
  const Encounter* encounter = GetEncounter(encounterId);
  return encounter ? encounter->enemy_list : nullptr;
}

float LoadJsonEvent::GetMonsterStrengthRate() const {
  // The 1 applies only when there is no journey; a journey's own rate is returned as it stands,
  // even 0.
  return eventData && eventData->journey ? eventData->journey->monster_strength_rate : 1.0f;
}

float LoadJsonEvent::GetCoinRewardRate() const {
  return eventData && eventData->journey ? eventData->journey->coin_reward_rate : 1.0f;
}

}  // namespace OrvaneTeam
