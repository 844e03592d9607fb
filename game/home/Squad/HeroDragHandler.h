#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// Drags a board card: it rises above the places while dragged, and a drag no place accepted puts it back.
class HeroDragHandler : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  using DragEnded = std::function<void(HeroDragHandler&)>;

  engine::Ref<engine::Canvas> canvas;
  // Set by a place that accepted the card during this drag.
  bool isDropped = false;

  engine::Transform* StartPlace() const { return _startPlace.get(); }

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Told of every finished drag, also one that returned the card (the tutorial's deploy step listens).
  static void SetDragEnded(DragEnded hook);

  static constexpr float kDragAlpha = 0.6f;

 private:
  engine::Ref<engine::RectTransform> _rect;
  engine::Ref<engine::CanvasGroup> _group;
  engine::Ref<engine::Transform> _startPlace;
  bool _dragging = false;
};

}  // namespace OrvaneTeam
