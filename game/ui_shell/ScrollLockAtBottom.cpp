/*
 * Switches the scroll view off when an upward drag starts at the bottom, and on again at the next
 * drag event.
 */
#include "ui_shell/ScrollLockAtBottom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace OrvaneTeam {

void ScrollLockAtBottom::Awake() {
  if (!scrollRect) scrollRect = GetComponent<engine::ScrollRect>();
}

void ScrollLockAtBottom::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!scrollRect) return;
  float dy = eventData.position.y - eventData.pressPosition.y;
  // The position is 0 at the bottom and 1 at the top, so 0.005 still counts as bottom.
  bool atBottom = scrollRect->verticalNormalizedPosition() <= 0.01f;
  scrollRect->SetEnabled(!(atBottom && dy > 0));
}

void ScrollLockAtBottom::OnDrag(engine::PointerEventData&) {
  if (scrollRect) scrollRect->SetEnabled(true);
}

}  // namespace OrvaneTeam
