#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace OrvaneTeam {

// The cone outline the editor's scene view draws from the object: the lines it would draw.
class GizmoConeDrawer : public engine::Behaviour {
 public:
  float radius = 3.0f;
  float angle = 60.0f;
  int segmentCount = 32;

  struct Line {
    engine::Vector3 from, to;
    engine::Color color;
  };
  // A red ray forward, segmentCount + 1 yellow rays across the angle about the up axis, and green lines
  // joining neighbouring yellow ends (none when segmentCount is 0 or less).
  std::vector<Line> OnDrawGizmos() const;
};

}  // namespace OrvaneTeam
