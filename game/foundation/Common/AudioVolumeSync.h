#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace OrvaneTeam {

// Applies the global master volume to one audio source, shortly after it starts.
class AudioVolumeSync : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  void Start() override;
  void SyncVolume();
};

}  // namespace OrvaneTeam
