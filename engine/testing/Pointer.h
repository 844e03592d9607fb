#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::testing {

// Pointer simulation for tests. Down, Move and Up queue pointer actions that the next frame's Input phase
// delivers (run a frame after them); Tap and Drag queue whole gestures. Click sends a press, release and click
// straight to an object at once.
class Pointer {
 public:
  static void Down(Vector2 position, int pointerId = 0);
  static void Move(Vector2 position, int pointerId = 0);
  static void Up(Vector2 position, int pointerId = 0);
  // Down then Up at one position (delivered in one Input phase).
  static void Tap(Vector2 position, int pointerId = 0);
  // Down at `from`, `steps` moves to `to`, Up at `to` (delivered in one Input phase).
  static void Drag(Vector2 from, Vector2 to, int steps = 4, int pointerId = 0);
  static void Click(GameObject& target);
  // The centre of the object's rectangle on the screen.
  static Vector2 CenterOf(const GameObject& target);
};

}  // namespace engine::testing
