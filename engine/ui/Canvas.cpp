/*
 * Tracks the enabled canvases and makes root screen-space ones cover the screen. OnEnable and
 * OnDisable maintain a shared list of raw pointers, in enable order. Awake, OnEnable and
 * SetScaleFactor each end in FitToScreen, and the parent walks below decide which canvas is the
 * root and whose sorting order counts.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
StaticResetHook resetCanvases{[] { Canvases().clear(); }};
}  // namespace

const std::vector<Canvas*>& Canvas::all() { return Canvases(); }

void Canvas::Awake() { FitToScreen(); }

void Canvas::OnEnable() {
  auto& list = Canvases();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  auto& list = Canvases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::SetScaleFactor(float factor) {
  // FitToScreen divides by the factor, so zero and negative values fall back to 1.
  scaleFactor_ = factor > 0 ? factor : 1.0f;
  FitToScreen();
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

// Recursion climbs one canvas at a time and stops at the first that overrides sorting: a plain
// canvas inside an overriding one takes that one's order, not the root's.
const Canvas* Canvas::sortingCanvas() const {
  if (overrideSorting_) return this;
  for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c->sortingCanvas();
  return this;
}

void Canvas::FitToScreen() {
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (rt == nullptr) return;
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  Vector2 size{w / scaleFactor_, h / scaleFactor_};
  // A canvas that already fits is not written to again. At 1920x1080 with factor 2 the size is
  // 960x540, scaled by 2 and centred at (960, 540).
  if (rt->sizeDelta() == size && rt->pivot() == Vector2{0.5f, 0.5f} &&
      rt->localScale() == Vector3{scaleFactor_, scaleFactor_, scaleFactor_} &&
      rt->position() == Vector3{w * 0.5f, h * 0.5f, 0})
    return;
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
  rt->SetPosition({w * 0.5f, h * 0.5f, 0});
}

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }

void Canvas::SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

}  // namespace engine
