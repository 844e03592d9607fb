#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Druvelle {

class IAnimEventTrigger;

// The relay of a model's animation events: every "OnAnimEvent" event of the animator goes to the registered
// listeners, from the last to the first, so a listener may unregister itself while it handles one.
class AnimEventHandler : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  AnimEventHandler() { _eventTriggers.reserve(2); }

  std::vector<engine::Ref<IAnimEventTrigger>>& EventTriggers() { return _eventTriggers; }
  void OnAnimEvent(const std::string& evtName);
  // The animator's events: those calling "OnAnimEvent" are relayed.
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  std::vector<engine::Ref<IAnimEventTrigger>> _eventTriggers;
};

}  // namespace Druvelle
