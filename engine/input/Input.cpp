#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/StaticRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct State {
  int touches = 0;
  // The frame of the last release of the primary button; -1: none yet.
  int releasedFrame = -1;
};
State& S() {
  static State state;
  return state;
}
const StaticResetHook kResetHook{[] { S() = State{}; }};

}  // namespace

int Input::touchCount() { return S().touches; }

bool Input::GetMouseButtonUp(int button) { return button == 0 && S().releasedFrame == Time::frameCount(); }

void Input::SetTouchCount(int count) { S().touches = std::max(0, count); }

void Input::ReportMouseButtonUp(int button) {
  if (button == 0) S().releasedFrame = Time::frameCount();
}

}  // namespace engine
