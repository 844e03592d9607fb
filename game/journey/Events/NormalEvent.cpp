/*
 * Plays a day whose text and rewards come from a config table. InjectData has to run first: it
 * picks the entry and sets `_hasEntry`, which StartEventSequence reads before it shows the line,
 * gives the rewards and, for a normal event, claims the coins. Both classes then finish through a
 * one-second routine, entry or not, so an empty table does not hold up the day.
 */
#include "journey/Events/NormalEvent.h"

#include <cstdint>
#include <iterator>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/StoryGameUI/StorylineUI.h"

namespace OrvaneTeam {
namespace {

// The day's entry: FNV-1a of "<journeyId>/<dayId>" modulo the table's size, so that the server, which credits
// the run's coins at its end, comes to the same entry (devserver JourneyApi::DrawIndex); false for an empty table.
bool Draw(const OrderedMap<std::string, ConfigEventEntity>& table, const std::string& dayId, ConfigEventEntity& out) {
  // This also keeps the modulo below from dividing by zero.
  if (table.size() == 0) return false;
  std::uint32_t hash = 2166136261u;
  for (const char c : GameData::currentJourneyId + "/" + dayId) {
    // Where char is signed, a byte above 127 would be sign-extended without the cast, and the hash
    // would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // The index counts steps in the table's iteration order, so both sides need the same entries in
  // the same order: a hash of 23 over 10 entries gives 3, the fourth entry.
  auto it = table.begin();
  std::advance(it, static_cast<std::ptrdiff_t>(hash % table.size()));
  out = it->second;
  return true;
}

// The day's line and rewards; an empty table writes nothing and applies nothing.
void PlayEntry(BaseEvent& event, bool hasEntry, const ConfigEventEntity& entry) {
  if (!hasEntry) return;
  if (StorylineUI* story = StorylineUI::GetInstance())
    story->ShowStoryUI(entry.text, entry.reward, event.DayConfig(), true);
  if (RewardManager* rewards = RewardManager::GetInstance()) rewards->RewardNormalEvent(entry.reward);
}

}  // namespace

void NormalEvent::InjectData(DayConfigEntity configEntity) {
  // The id is copied first because the next line moves the entity away.
  const std::string dayId = configEntity.id;
  BaseEvent::InjectData(std::move(configEntity));
  _hasEntry = Draw(GameData::DictNormalEvent, dayId, _normalEventData);
  if (!_hasEntry) engine::Debug::LogWarning("The normal-event table is empty");
}

void NormalEvent::StartEventSequence() {
  PlayEntry(*this, _hasEntry, _normalEventData);
  if (_hasEntry) {
    // The loop breaks at the first gold reward, so the claim is sent once however many gold
    // rewards the entry lists.
    for (const RewardData& reward : _normalEventData.reward) {
      if (reward.reward_type != RewardType::Gold) continue;
      EventsManager* events = EventsManager::GetInstance();
      Forget(JourneyBackendApi::PostEndNormalEventRewardCoin(events ? events->GetCurrentEventId() : ""));
      break;
    }
  }
  StartRoutine(EndEvent());
}

engine::Routine NormalEvent::EndEvent() {
  co_await engine::WaitForSeconds{1.0f};
  EndEventSequence();
}

void BadEvents::InjectData(DayConfigEntity configEntity) {
  const std::string dayId = configEntity.id;
  BaseEvent::InjectData(std::move(configEntity));
  _hasEntry = Draw(GameData::DictBadEvent, dayId, _badEventData);
  if (!_hasEntry) engine::Debug::LogWarning("The bad-event table is empty");
}

void BadEvents::StartEventSequence() {
  PlayEntry(*this, _hasEntry, _badEventData);
  StartRoutine(EndEvent());
}

engine::Routine BadEvents::EndEvent() {
  co_await engine::WaitForSeconds{1.0f};
  EndEventSequence();
}

}  // namespace OrvaneTeam
