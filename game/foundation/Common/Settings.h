#pragma once
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

namespace OrvaneTeam {

// The global master volume that AudioVolumeSync applies to its source.
class Settings : public PersistantAndSingletonBehavior<Settings> {
 public:
  float masterVolume = 0.5f;
};

}  // namespace OrvaneTeam
