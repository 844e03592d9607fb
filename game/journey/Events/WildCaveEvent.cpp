/*
 * Offers a cave that the party can leave or explore, and drives each outcome with a delayed
 * routine. `_isFistTime` carries the state between rounds: a first find gives attack and offers
 * the choice again, a second gives maximum health and ends the day. A fight instead passes the day
 * to the events manager.
 */
#include "journey/Events/WildCaveEvent.h"

#include <random>

#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/SkillChoice/ChoiceHero.h"

namespace OrvaneTeam {

void WildCaveEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  // Reset for each new day, so an event object used again starts with the welcome line and the
  // attack reward.
  _isFistTime = true;
}

void WildCaveEvent::StartEventSequence() {
  // Skipped when ExploreRoutine calls back after the first find, so the welcome is not repeated.
  if (_isFistTime) {
    TextWellcome = ChoiceDaySteps::TradeText(_dayConfigEntity.type, TextWellcome);
    ChoiceDaySteps::Story(TextWellcome, {}, _dayConfigEntity, true);
  }
  ChoiceDaySteps::ShowNext(false);
  engine::Ref<WildCaveEvent> self(this);
  EventInputPanel::Offer(EventInputButtonType::TwoChoice,
                         {"Leave", "Over",
                          [self] {
                            if (self) self->OptionLeave();
                          }},
                         {"Explore", "The Cave", [self] {
                            if (self) self->OptionExplore();
                          }});
}

void WildCaveEvent::OptionLeave() {
  ChoiceDaySteps::Story("I don't like this");
  StartRoutine(LeaveRoutine());
}

engine::Routine WildCaveEvent::LeaveRoutine() {
  co_await engine::WaitForSeconds{2.0f};
  ChoiceDaySteps::ShowNext(true);
  BaseEvent::EndEventSequence();
}

void WildCaveEvent::OptionExplore() {
  int draw = 0;
  if (exploreDraw) {
    draw = exploreDraw();
  } else {
    static std::mt19937 generator(std::random_device{}());
    draw = std::uniform_int_distribution<int>(0, 1)(generator);
  }
  // Only 1 counts as a find; any other number from `exploreDraw` leads to a fight.
  StartRoutine(ExploreRoutine(draw == 1));
}

engine::Routine WildCaveEvent::ExploreRoutine(bool found) {
  co_await engine::WaitForSeconds{2.0f};
  if (!found) {
    // The routine stops here without EndEventSequence, because the day goes on as a battle.
    if (EventsManager* events = EventsManager::GetInstance()) events->GetBattleFromOtherEvent(_dayConfigEntity);
    co_return;
  }
  // The old value is saved before the flag is cleared, as it decides both the reward and, after
  // the pause, whether to offer the cave again.
  const bool first = _isFistTime;
  _isFistTime = false;
  const std::vector<RewardData> rewards{{first ? RewardType::Atk : RewardType::MaxHP, 0.07f}};
  ChoiceDaySteps::Story("The party found some equipment in a vase.", rewards);
  ChoiceDaySteps::Apply(rewards);
  co_await engine::WaitForSeconds{2.0f};
  if (first) {
    StartEventSequence();
  } else {
    ChoiceDaySteps::ShowNext(true);
    BaseEvent::EndEventSequence();
  }
}

// A null actor, or one for which `Of` returns null, counts as not ready.
bool WildCaveEvent::CharacterReady(IRunHero* actor) {
  IChoiceHero* who = IChoiceHero::Of(actor);
  return who != nullptr && who->battleState() == BattleState::WaitingNextWave;
}

}  // namespace OrvaneTeam
