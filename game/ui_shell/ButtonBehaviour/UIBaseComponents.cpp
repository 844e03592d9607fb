/*
 * Captures an element's pose when it wakes and writes the same values back on reset. Each update
 * method and its matching reset method share one public field, so a reset returns to the latest
 * capture. An update made in the middle of an animation stores the animated value as the new
 * start.
 */
#include "ui_shell/ButtonBehaviour/UIBaseComponents.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace OrvaneTeam {

engine::RectTransform* UIBaseComponents::RectTransform() {
  // A failed cast leaves the reference empty, so the cast is tried again on the next call.
  if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
  return _rectTransform.get();
}

void UIBaseComponents::Awake() { UpdateStartvalues(); }

void UIBaseComponents::UpdateStartvalues() {
  UpdateStartPosition();
  UpdateStartRotation();
  UpdateStartScale();
  UpdateStartAlpha();
}

void UIBaseComponents::UpdateStartPosition() {
  if (auto* rt = RectTransform()) StartPosition = rt->anchoredPosition3D();
}

void UIBaseComponents::UpdateStartRotation() { StartRotation = transform().localEulerAngles(); }

void UIBaseComponents::UpdateStartScale() { StartScale = transform().localScale(); }

void UIBaseComponents::UpdateStartAlpha() {
  auto* group = GetComponent<engine::CanvasGroup>();
  // An element without a canvas group counts as fully opaque.
  StartAlpha = group != nullptr ? group->alpha() : 1.0f;
}

void UIBaseComponents::ResetToStartValues() {
  // Input is always switched back on here, because the group's interactable and raycast flags are
  // not among the captured values.
  ResetCanvasGroup(true, true);
  ResetPosition();
  ResetRotation();
  ResetScale();
  ResetAlpha();
}

void UIBaseComponents::ResetCanvasGroup(bool interactable, bool blocksRaycasts) {
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(blocksRaycasts);
  }
}

void UIBaseComponents::ResetPosition() {
  if (auto* rt = RectTransform()) rt->SetAnchoredPosition3D(StartPosition);
}

void UIBaseComponents::ResetRotation() { transform().SetLocalEulerAngles(StartRotation); }

void UIBaseComponents::ResetScale() { transform().SetLocalScale(StartScale); }

void UIBaseComponents::ResetAlpha() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(StartAlpha);
}

}  // namespace OrvaneTeam
