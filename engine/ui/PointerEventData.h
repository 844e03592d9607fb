#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What the event system found under the pointer.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  int sortingOrder = 0;
  bool isValid() const { return gameObject != nullptr; }
};

// One pointer's state, passed to the handlers. The object pointers are valid during the call only.
struct PointerEventData {
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;
  InputButton button = InputButton::Left;
  Vector2 position{};
  Vector2 delta{};
  Vector2 pressPosition{};
  // The hit under the pointer now, and the hit when it was pressed.
  RaycastResult pointerCurrentRaycast{};
  RaycastResult pointerPressRaycast{};
  // The object under the pointer (hovered), the one that took the press, the raw hit of the press, the one
  // being dragged.
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;
  float clickTime = 0;
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
