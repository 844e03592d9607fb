#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree. A root canvas in a screen-space mode covers the screen: its rectangle is the screen
// size divided by the scale factor and it is placed so that world units are screen pixels. A nested canvas
// with overrideSorting draws (and takes pointer hits) by its own sorting order.
class Canvas : public Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  // The camera a world-space (or screen-space camera) canvas is seen through; none once that camera is gone.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);

  bool isRootCanvas() const;
  // The outermost canvas above (or this one).
  Canvas* rootCanvas() const;
  // The canvas whose sorting order applies to this one: itself when root or overriding, else its parent's.
  const Canvas* sortingCanvas() const;

  // Fits a root screen-space canvas to the screen (called before pointer hits are resolved).
  void FitToScreen();

  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& all();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  Ref<Camera> worldCamera_;
};

}  // namespace engine
