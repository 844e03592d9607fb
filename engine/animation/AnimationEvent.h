#pragma once
#include <string>

namespace engine {

// An event placed on a clip: at `time` seconds of the clip, call `functionName` with `stringParameter`.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

// What an animator calls for its clips' events: every component on the animator's object that implements
// this interface receives each event, in component order. The receiver decides by `functionName`
// ("OnAnimEvent", "OnSoundEvent", ...) whether the event is meant for it.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
