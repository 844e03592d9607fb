#pragma once
#include <functional>

#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// What a button behaviour triggers: an action given the button's object, and an engine event.
struct UIAction {
  engine::UIEvent<> Event;
  std::function<void(engine::GameObject*)> Action;

  // Runs the action with the source (when `runAction`), then raises the event (when `raiseEvent`).
  void Invoke(engine::GameObject* source, bool raiseEvent, bool runAction) {
    if (runAction) InvokeAction(source);
    if (raiseEvent) InvokeUnityEvent();
  }
  void InvokeAction(engine::GameObject* source) {
    if (Action) Action(source);
  }
  void InvokeUnityEvent() { Event.Invoke(); }
  void Reset() { Action = nullptr; }
};

}  // namespace OrvaneTeam
