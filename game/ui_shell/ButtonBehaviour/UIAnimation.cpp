/*
 * Works out when an animation as a whole starts and ends, given parts that run side by side.
 */
#include "ui_shell/ButtonBehaviour/UIAnimation.h"

#include <algorithm>

namespace OrvaneTeam {

float UIAnimation::StartDelay() const {
  if (!Enabled()) return 0;
  // A ceiling that lets disabled parts lose every comparison: move at 0.5 and fade at 0.2 give
  // 0.2.
  constexpr float kDisabled = 10000;
  float d = Move.Enabled ? Move.StartDelay : kDisabled;
  d = std::min(d, Rotate.Enabled ? Rotate.StartDelay : kDisabled);
  d = std::min(d, Scale.Enabled ? Scale.StartDelay : kDisabled);
  d = std::min(d, Fade.Enabled ? Fade.StartDelay : kDisabled);
  return d;
}

// Takes the longest part and not the sum: totals of 1.5 and 2 give 2.
float UIAnimation::TotalDuration() const {
  float d = Move.Enabled ? Move.TotalDuration() : 0;
  d = std::max(d, Rotate.Enabled ? Rotate.TotalDuration() : 0);
  d = std::max(d, Scale.Enabled ? Scale.TotalDuration() : 0);
  d = std::max(d, Fade.Enabled ? Fade.TotalDuration() : 0);
  return d;
}

}  // namespace OrvaneTeam
