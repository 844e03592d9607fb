#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that raises onClick when clicked while active and interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  using ButtonClickedEvent = UIEvent<>;

  ButtonClickedEvent& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& eventData) override;
  // A click from code (the same checks as a pointer click).
  void Press();

 private:
  ButtonClickedEvent onClick_;
};

}  // namespace engine
