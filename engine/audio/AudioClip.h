#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound as content: a name and a length in seconds (no samples; nothing is heard). Clips are shared and
// compared by identity, like the platform's clip assets; get them from AudioClipLibrary.
struct AudioClip {
  std::string name;
  float length = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
