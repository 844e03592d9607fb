/*
 * Accepts a dragged card into this place and sends a card already here to the place the dragged
 * one came from. Only the cards' parents change here; the hero slots learn the new places when
 * SquardUI saves the board.
 */
#include "home/Squad/HeroDropHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "home/Squad/HeroDragHandler.h"

namespace OrvaneTeam {
namespace {

void Settle(engine::Transform& card, engine::Transform& place) {
  card.SetParent(&place, false);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&card)) rect->SetAnchoredPosition({0, 0});
}

}  // namespace

void HeroDropHandler::OnDrop(engine::PointerEventData& eventData) {
  engine::GameObject* dragged = eventData.pointerDrag;
  HeroDragHandler* drag = dragged != nullptr ? dragged->GetComponent<HeroDragHandler>() : nullptr;
  if (drag == nullptr) return;
  // The dragged card was lifted out of its own place when the drag began, so dropping it back
  // there finds no child and is no swap.
  if (transform().childCount() > 0) {
    engine::Transform* other = transform().GetChild(0);
    engine::Transform* from = drag->StartPlace();
    // Without a start place the other card would have nowhere to go, so nothing moves and
    // isDropped stays false.
    if (from == nullptr) return;
    Settle(*other, *from);
    if (auto* otherDrag = other->gameObject().GetComponent<HeroDragHandler>()) otherDrag->isDropped = true;
  }
  Settle(drag->transform(), transform());
  drag->isDropped = true;
}

}  // namespace OrvaneTeam
