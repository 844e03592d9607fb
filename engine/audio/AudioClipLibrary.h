#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's audio clips by name. Clips come from the data asset "AudioClips" of the content store
// ({"clips": [{"name": "HomeMusic", "length": 96.0}, ...]}), read on first use, or are registered in code.
class AudioClipLibrary {
 public:
  // The clip of that name, or none (reads the content asset on first use).
  static AudioClipPtr Get(std::string_view name);
  // Registers (or replaces the length of) a clip; returns it.
  static AudioClipPtr Register(std::string_view name, float length);
  // Reads the content asset again; false (logged) when it is missing or unreadable.
  static bool LoadFromContent();
  static std::vector<AudioClipPtr> All();
};

}  // namespace engine
