#pragma once
#include <string>

#include "ui_shell/ButtonBehaviour/UIAnimation.h"
#include "ui_shell/ButtonBehaviour/UIEnums.h"

namespace engine {
class RectTransform;
}

namespace OrvaneTeam {

// Plays the parts of a UIAnimation on a UI rectangle, each as a sequence in real time under the id
// "<instance id>-<type>-<action>", so that the parts can be stopped or rewound by type. A missing target does
// nothing.
class UIAnimator {
 public:
  static void Move(engine::RectTransform* target, const UIAnimation& animation);
  static void Rotate(engine::RectTransform* target, const UIAnimation& animation);
  static void Scale(engine::RectTransform* target, const UIAnimation& animation);
  // Adds a canvas group to the target when it has none.
  static void Fade(engine::RectTransform* target, const UIAnimation& animation);
  static void StopAnimations(engine::RectTransform* target, AnimationType type, bool complete);
  static void ResetAnimations(engine::RectTransform* target, AnimationType type);
  static void ResetCanvasGroup(engine::RectTransform* target, bool interactable, bool blocksRaycasts);
  static std::string GetTweenId(const engine::RectTransform& target, AnimationType type, AnimationAction action);
};

}  // namespace OrvaneTeam
