/*
 * Computes a scale factor from the screen size and hands it to the canvas on the same object.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  switch (scaleMode_) {
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.0f;
      // Blending the logarithms weighs ratios evenly: ratios of 2 and 0.5 at match 0.5 give 1,
      // where a plain average gives 1.25.
      float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
      float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
      return std::pow(2.0f, w + (h - w) * match_);
    }
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      break;
  }
  return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
}

void CanvasScaler::Apply() {
  if (auto* canvas = GetComponent<Canvas>()) {
    float f = ComputeScaleFactor();
    // Apply runs on every Update, and SetScaleFactor refits the canvas.
    if (canvas->scaleFactor() != f) canvas->SetScaleFactor(f);
  }
}

}  // namespace engine
