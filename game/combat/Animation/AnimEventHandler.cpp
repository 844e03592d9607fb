/*
 * Passes the string of each matching animation event to the listeners, walking the live list by
 * index. Listeners that no longer exist are skipped but stay in the list.
 */
#include "combat/Animation/AnimEventHandler.h"

#include "combat/Animation/IAnimEventTrigger.h"

namespace Druvelle {

void AnimEventHandler::OnAnimEvent(const std::string& evtName) {
  for (std::size_t i = _eventTriggers.size(); i-- > 0;) {
    if (i >= _eventTriggers.size()) continue;  // a listener removed more than itself
    if (IAnimEventTrigger* trigger = _eventTriggers[i].get()) trigger->OnAnimEvent(evtName);
  }
}

void AnimEventHandler::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "OnAnimEvent") OnAnimEvent(event.stringParameter);
}

}  // namespace Druvelle
