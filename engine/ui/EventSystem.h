#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;

// Pointer input for the UI. Pointer actions (from the platform or engine::testing::Pointer) are queued and
// delivered in the runtime's Input phase: down, up, click, enter, exit, begin-drag, drag, end-drag and drop go
// to the topmost graphic under the point that takes hits (raycast target, under a canvas, not under a canvas
// group that blocks no raycasts), then up its parents to the first receiver of that event. A press whose
// begin-drag no receiver took sends no drag, end-drag or drop up to its release. The component is optional:
// it gives `current()` and the selected object; input is delivered without one.
class EventSystem : public Behaviour {
 public:
  enum class PointerAction { Down, Move, Up };

  void OnEnable() override;
  void OnDisable() override;

  static EventSystem* current();
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  // True while the pointer is over a UI graphic that takes hits.
  bool IsPointerOverGameObject() const;

  // Pixels a pressed pointer must move before a drag begins.
  static int pixelDragThreshold();
  static void SetPixelDragThreshold(int pixels);

  // Queues a pointer action for the next Input phase.
  static void QueuePointer(PointerAction action, Vector2 position, int pointerId = 0);
  // Delivers the queued actions now (the Input phase does this each frame).
  static void ProcessQueued();
  // Every graphic hit at the point, topmost first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // The topmost hit, or an empty result.
  static RaycastResult Raycast(Vector2 screenPoint);

  // Sends one press, release and click straight to an object (and up its parents to the receivers), as a tap
  // on it would, without looking at what lies above it. Nothing happens for an inactive object.
  static void ClickDirect(GameObject& target);

  // The state of a pointer (for tests and drag-aware code); nullptr when the pointer is unknown.
  static const PointerEventData* pointer(int pointerId = 0);

 private:
  Ref<GameObject> selected_;
};

}  // namespace engine
