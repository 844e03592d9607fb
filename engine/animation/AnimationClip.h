#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace engine {

// A clip as the animator needs it: a name, a length in seconds, whether it loops, and its events (kept sorted
// by time; events at equal times keep their written order).
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
