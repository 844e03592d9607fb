#include "journey/Events/NormalEvent.h"

#include <random>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "journey/Events/EventsManager.h"
#include "journey/RewardSystem/RewardManager.h"
#include "journey/StoryGameUI/StorylineUI.h"

namespace OrvaneTeam {
namespace {

// An entry drawn uniformly with a newly seeded generator; false for an empty table.
bool Draw(const OrderedMap<std::string, ConfigEventEntity>& table, ConfigEventEntity& out) {
  if (table.size() == 0) return false;
  std::mt19937 generator(std::random_device{}());
  const int index = std::uniform_int_distribution<int>(0, static_cast<int>(table.size()) - 1)(generator);
  auto it = table.begin();
  std::advance(it, index);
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
  BaseEvent::InjectData(std::move(configEntity));
  _hasEntry = Draw(GameData::DictNormalEvent, _normalEventData);
  if (!_hasEntry) engine::Debug::LogWarning("The normal-event table is empty");
}

void NormalEvent::StartEventSequence() {
  PlayEntry(*this, _hasEntry, _normalEventData);
  if (_hasEntry) {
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
  BaseEvent::InjectData(std::move(configEntity));
  _hasEntry = Draw(GameData::DictBadEvent, _badEventData);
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
