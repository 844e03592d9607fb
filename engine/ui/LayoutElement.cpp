/*
 * Answers what size a layout group should give a child, taking the first source that has a usable
 * value. The four public getters share two helpers, where axis 0 is width and 1 is height. A
 * nested layout group works out its answer from its own children, so one query can walk down the
 * tree; nothing is cached here.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Preferred(const GameObject& go, int axis) {
  if (auto* e = go.GetComponent<LayoutElement>()) {
    float v = axis == 0 ? e->preferredWidth() : e->preferredHeight();
    // An explicit 0 counts as set here, whereas a graphic reporting 0 falls through to the
    // rectangle's size.
    if (v >= 0) return v;
  }
  if (auto* g = go.GetComponent<HorizontalOrVerticalLayoutGroup>())
    return axis == 0 ? g->preferredWidth() : g->preferredHeight();
  if (auto* gr = go.GetComponent<Graphic>()) {
    float v = axis == 0 ? gr->preferredWidth() : gr->preferredHeight();
    if (v > 0) return v;
  }
  if (auto* rt = dynamic_cast<RectTransform*>(&go.transform())) return axis == 0 ? rt->size().x : rt->size().y;
  return 0;
}

float Minimum(const GameObject& go, int axis) {
  if (auto* e = go.GetComponent<LayoutElement>()) {
    float v = axis == 0 ? e->minWidth() : e->minHeight();
    if (v >= 0) return v;
  }
  return 0;
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool v) {
  if (v == ignoreLayout_) return;
  ignoreLayout_ = v;
  // The parent's group decides which children it places, so the parent's rectangle is marked, not
  // this one.
  if (auto* rt = dynamic_cast<RectTransform*>(&transform()))
    if (RectTransform* parent = rt->parentRect()) parent->MarkLayoutDirty();
}

float LayoutUtility::GetPreferredWidth(const GameObject& go) { return Preferred(go, 0); }
float LayoutUtility::GetPreferredHeight(const GameObject& go) { return Preferred(go, 1); }
float LayoutUtility::GetMinWidth(const GameObject& go) { return Minimum(go, 0); }
float LayoutUtility::GetMinHeight(const GameObject& go) { return Minimum(go, 1); }

}  // namespace engine
