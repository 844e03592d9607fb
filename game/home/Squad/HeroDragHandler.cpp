/*
 * Carries a card with the pointer and decides at the end whether it stays where it was dropped.
 * OnBeginDrag remembers the place and lifts the card out of it, and OnDrag follows the pointer.
 * HeroDropHandler sets isDropped when a place takes the card, which has to happen before OnEndDrag
 * reads it. One hook shared by all cards then hears of the finished drag.
 */
#include "home/Squad/HeroDragHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {
namespace {

HeroDragHandler::DragEnded& Hook() {
  static HeroDragHandler::DragEnded hook;
  return hook;
}

engine::StaticResetHook resetHook{[] { Hook() = nullptr; }};

}  // namespace

void HeroDragHandler::SetDragEnded(DragEnded hook) { Hook() = std::move(hook); }

void HeroDragHandler::Awake() {
  _rect = dynamic_cast<engine::RectTransform*>(&transform());
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = gameObject().AddComponent<engine::CanvasGroup>();
  _group = group;
}

void HeroDragHandler::OnBeginDrag(engine::PointerEventData&) {
  engine::Transform* place = transform().parent();
  if (place == nullptr) return;
  _startPlace = place;
  _dragging = true;
  // The card moves two levels above its place where the hierarchy allows it, otherwise one. This
  // also leaves the place empty, which HeroDropHandler relies on when the card is dropped back on
  // it.
  engine::Transform* above = place->parent() != nullptr && place->parent()->parent() != nullptr ? place->parent()->parent()
                                                                                               : place->parent();
  if (above != nullptr) transform().SetParent(above, true);
  if (_group) {
    // While dragged, the card must not catch the pointer itself, or the place beneath it would not
    // receive the drop.
    _group->SetBlocksRaycasts(false);
    _group->SetAlpha(kDragAlpha);
  }
  // The flag can still be true from an earlier drag or from a swap that moved this card.
  isDropped = false;
}

void HeroDragHandler::OnDrag(engine::PointerEventData& eventData) {
  if (!_dragging || !_rect) return;
  // Pointer movement is in screen pixels: at a canvas scale of 2, a delta of 10 moves the card by
  // 5. A missing canvas or a zero scale counts as 1.
  const float scale = canvas && canvas->scaleFactor() != 0 ? canvas->scaleFactor() : 1.0f;
  _rect->SetAnchoredPosition(_rect->anchoredPosition() + engine::Vector2{eventData.delta.x / scale, eventData.delta.y / scale});
}

void HeroDragHandler::OnEndDrag(engine::PointerEventData&) {
  if (!_dragging) return;
  _dragging = false;
  if (_group) {
    _group->SetBlocksRaycasts(true);
    _group->SetAlpha(1.0f);
  }
  if (!isDropped && _startPlace) {
    transform().SetParent(_startPlace.get(), false);
    if (_rect) _rect->SetAnchoredPosition({0, 0});
  }
  // The hook is copied before the call, so it may replace or clear itself while it runs.
  if (auto hook = Hook()) hook(*this);
}

}  // namespace OrvaneTeam
