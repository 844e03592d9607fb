#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Where the scene is heard from: its object's position. One per scene; nothing is mixed.
class AudioListener : public Behaviour {
 public:
  // Master volume of everything heard, 0..1.
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
