#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

namespace OrvaneTeam {

// Remembers a UI element's start position (anchored, 3D), rotation, scale and alpha, and puts them back.
class UIBaseComponents : public engine::Behaviour {
 public:
  engine::Vector3 StartPosition{};
  engine::Vector3 StartRotation{};  // Euler degrees
  engine::Vector3 StartScale = engine::Vector3::one();
  float StartAlpha = 1;

  // The element's rectangle (fetched on first use; none when the object has a plain transform).
  engine::RectTransform* RectTransform();

  void Awake() override;
  virtual void UpdateStartvalues();
  virtual void UpdateStartPosition();
  virtual void UpdateStartRotation();
  virtual void UpdateStartScale();
  virtual void UpdateStartAlpha();
  virtual void ResetToStartValues();
  virtual void ResetCanvasGroup(bool interactable, bool blocksRaycasts);
  virtual void ResetPosition();
  virtual void ResetRotation();
  virtual void ResetScale();
  virtual void ResetAlpha();

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace OrvaneTeam
