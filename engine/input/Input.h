#pragma once

namespace engine {

// The touch screen's state as the game reads it: how many touches are down now, and whether the primary
// button was released in the current frame. The platform layer (or a test) reports touches and releases here.
class Input {
 public:
  static int touchCount();
  // True only in the frame in which `button` (0: primary) was reported released.
  static bool GetMouseButtonUp(int button);

  static void SetTouchCount(int count);
  static void ReportMouseButtonUp(int button);
};

}  // namespace engine
