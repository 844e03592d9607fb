#pragma once
#include <string>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace Druvelle {

// Turns the animator's "OnSoundEvent" events into effect sounds on `source`.
class SoundEventTrigger : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  engine::Ref<engine::AudioSource> source;

  void Init(engine::AudioSource* audioSource) { source = audioSource; }
  void OnSoundEvent(const std::string& soundName);
  void OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace Druvelle
