#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

// Routes the audio source on its object into the sound manager's mixer group that matches `path`.
class SoundMixerGroup : public engine::Behaviour {
 public:
  std::string path;
  void Start() override;
};

}  // namespace OrvaneTeam
