#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Graphic*>& Graphics() {
  static std::vector<Graphic*> graphics;
  return graphics;
}
StaticResetHook resetGraphics{[] { Graphics().clear(); }};
// Pointer input is delivered in the Input phase; registered here because every UI tree has a graphic, so
// this translation unit is always linked in.
const int inputSystem = Runtime::RegisterSystem(Runtime::Phase::Input, [] { EventSystem::ProcessQueued(); });
}  // namespace

const std::vector<Graphic*>& Graphic::all() { return Graphics(); }

void Graphic::OnEnable() {
  auto& list = Graphics();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Graphic::OnDisable() {
  auto& list = Graphics();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
