#pragma once
#include <string_view>

namespace engine {

// Easing curves by their standard names. Each maps the normalised time 0..1 to progress (0 at 0, 1 at 1;
// back and elastic overshoot in between).
enum class Ease {
  Linear = 0,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// How a tween with more than one loop repeats: from the start each time, back and forth, or each loop
// continuing from where the previous one ended.
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

// Progress at normalised time t (clamped to 0..1) for the curve.
float EvaluateEase(Ease ease, float t);

// The curve's name as written above ("OutQuad"), and back; false for an unknown name.
std::string_view EaseName(Ease ease);
bool TryParseEase(std::string_view name, Ease& out);

}  // namespace engine
