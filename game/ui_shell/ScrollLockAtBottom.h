#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ScrollRect;
}

namespace OrvaneTeam {

// Stops a list resting at its bottom from being dragged further up. Put it on the list's object (with the
// ScrollRect), so it sees the drags the scroll view gets.
class ScrollLockAtBottom : public engine::Behaviour, public engine::IBeginDragHandler, public engine::IDragHandler {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
};

}  // namespace OrvaneTeam
