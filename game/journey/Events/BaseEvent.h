#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/Config/JourneyConfigEntity.h"

namespace engine {
class AudioSource;
}

using OrvaneTeam::DayConfigEntity;
using OrvaneTeam::EventTypes;

// The base of every journey day event. The run driver injects the day record while the event waits at the
// entry point, slides it in with Move, starts it with StartEventSequence; the event ends its day through
// EndEventSequence. Event objects are pooled: the same object can play several days of a run, so a day's
// state is set up in OnEnable and InjectData.
class BaseEvent : public engine::Behaviour {
 public:
  EventTypes eventTypes = EventTypes::Normal;
  bool isStopMove = true;
  engine::Ref<engine::GameObject> roadForkUIObject;
  engine::Ref<engine::GameObject> roadForkChoice;
  engine::Ref<engine::AudioSource> auSource;

  bool IsStopMove() const { return isStopMove; }
  const DayConfigEntity& DayConfig() const { return _dayConfigEntity; }

  void OnEnable() override;
  void OnDisable() override;
  virtual void InjectData(DayConfigEntity configEntity);
  // Slides the event 12 units to the left over 3 s of game time; onMoveDone runs when the slide completes.
  virtual void Move(std::function<void()> onMoveDone);
  virtual void StartEventSequence() {}
  // Applies the day's rewards, asks for the level check and re-arms the Next button.
  virtual void EndEventSequence();

  static constexpr float kSlideSeconds = 3.0f;
  static constexpr float kSlideDistance = 11.5f + 0.5f;

 protected:
  DayConfigEntity _dayConfigEntity;
  engine::Tween _tween;
};
