#pragma once
#include "engine/time/Routine.h"
#include "foundation/Config/RandomEventData.h"
#include "journey/Events/BaseEvent.h"

namespace OrvaneTeam {

// A good happening drawn from the normal-event table: its line, its rewards, and the coin claim to the server.
class NormalEvent : public BaseEvent {
 public:
  ConfigEventEntity _normalEventData;
  bool _hasEntry = false;

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  engine::Routine EndEvent();
  void SetValueXP() {}
};

// A bad happening drawn from the bad-event table, without the server call.
class BadEvents : public BaseEvent {
 public:
  ConfigEventEntity _badEventData;
  bool _hasEntry = false;

  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  engine::Routine EndEvent();
  void SetValueXP() {}
};

}  // namespace OrvaneTeam
