/*
 * Computes a flat fan of lines from the object's position and axes and returns them instead of
 * drawing.
 */
#include "combat/SkillBench/GizmoConeDrawer.h"

#include "engine/core/Transform.h"

namespace OrvaneTeam {

std::vector<GizmoConeDrawer::Line> GizmoConeDrawer::OnDrawGizmos() const {
  std::vector<Line> lines;
  const engine::Vector3 origin = transform().position();
  const engine::Vector3 forward = transform().forward();
  const engine::Vector3 up = transform().up();
  lines.push_back({origin, origin + forward * radius, engine::Color::red()});
  // Leaves before the division by segmentCount below.
  if (segmentCount <= 0) return lines;
  std::vector<engine::Vector3> ends;
  for (int i = 0; i <= segmentCount; ++i) {
    // Steps evenly from minus half the angle to plus half: with 60 degrees and 32 segments, i = 0
    // gives -30, i = 16 gives 0 and i = 32 gives 30.
    const float a = -angle / 2.0f + angle * static_cast<float>(i) / static_cast<float>(segmentCount);
    const engine::Vector3 end = origin + (engine::Quaternion::AngleAxis(a, up) * forward) * radius;
    lines.push_back({origin, end, engine::Color{1, 0.92f, 0.016f, 1}});
    ends.push_back(end);
  }
  for (std::size_t i = 1; i < ends.size(); ++i) lines.push_back({ends[i - 1], ends[i], engine::Color::green()});
  return lines;
}

}  // namespace OrvaneTeam
