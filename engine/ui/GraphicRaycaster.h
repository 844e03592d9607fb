#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Marks a canvas as taking pointer hits. Canvases without one take them too (the engine needs no raycaster
// set-up); a disabled raycaster turns its canvas's hits off.
class GraphicRaycaster : public Behaviour {
 public:
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void SetIgnoreReversedGraphics(bool v) { ignoreReversed_ = v; }

 private:
  bool ignoreReversed_ = true;
};

}  // namespace engine
