#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Config/RandomEventData.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Events/JourneyEventEnums.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// A rest stop: a small creature drawn at random lands by the party, spins, casts a blessing that the
// journey-event hub announces, and flies away; the day then ends on its own.
class RestEvent : public BaseEvent {
 public:
  engine::Ref<engine::Transform> topPos;
  std::string buffVFX;
  engine::AudioClipPtr buffVFXClip;
  engine::Ref<engine::AudioSource> ausource;
  BlessingTypes blessingType = BlessingTypes::NONE;
  // Creature i comes with blessing i: twelve template keys.
  std::vector<std::string> animals;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> animal;
  // The arrival entry (text and rewards); none: no arrival line.
  std::optional<OrvaneTeam::ConfigEventEntity> _normalEventEntity;

  void OnEnable() override;
  void OnDisable() override;
  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;

 private:
  engine::Routine Sequence();
  void CrossFade(const char* state);
};
