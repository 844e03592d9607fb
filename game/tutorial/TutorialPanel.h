#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Canvas;
class GraphicRaycaster;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// The tutorial's screen: dims everything, lifts one control above the dim, points a hand at it, types a short
// message and waits for the control's tap or a condition; then drops the lift and hides itself.
class TutorialPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "TutorialPanel";

  using Condition = std::function<bool()>;
  using Action = std::function<void()>;
  using CustomPointer =
      std::function<void(TutorialPanel&, engine::Transform* parent, engine::Transform* from, engine::Transform* to)>;

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::Image> _fadeBG, _mask, _maskBG;
  engine::Ref<engine::Text> _messageTxt;
  engine::Ref<engine::Transform> _handPointer, _handImg;

  // Shows the panel on the scene's HUD, giving the HUD its template on first use; nullptr without a HUD.
  static TutorialPanel* Open();

  void ShowMessage(const std::string& message, float verticalHeight);
  // Hidden while a focus runs (its routine stops with it): the focus is over and the lifted control dropped, so
  // the step waiting on it sees that rather than waiting for ever.
  void OnDisable() override;
  void FocusOnUI(engine::Transform* target, engine::Button* button, Action onDone);
  void FocusOnUIUntil(engine::Transform* target, Condition condition, Action onDone, CustomPointer customPointer = nullptr,
                      engine::Transform* parentPointer = nullptr, engine::Transform* pointerFrom = nullptr,
                      engine::Transform* pointerTo = nullptr);
  void FocusMaskOnUI(engine::Transform* target, engine::Button* button, Action onDone);
  void FocusMaskOnUIUntil(engine::Transform* target, Condition condition, Action onDone);

  void ShowPointerVFX(engine::Transform* uiParent, engine::Vector2 localOffset);
  // Hides both hands and brings them back under the panel, so a screen that rebuilds its controls never
  // destroys them.
  void HidePointerVFX();
  void ShowPointerSetupTeam(engine::Transform* uiParent, engine::Transform* uiOri, engine::Transform* uiTarget);

  bool HasPendingMessage() const { return _message.has_value(); }
  bool IsFocusing() const { return _focusing; }
  // The control the running focus lifts, or nullptr (none, or a focus without a target).
  engine::Transform* FocusTarget() const { return _focusing ? _target.get() : nullptr; }

  static constexpr float kDimAlpha = 0.95f;
  static constexpr float kDimSeconds = 0.5f;
  static constexpr float kSecondsPerCharacter = 0.04f;
  static constexpr float kDragWait = 2.0f, kDragMove = 2.0f, kDragPause = 0.1f;

 private:
  engine::Routine FocusRoutine(Condition condition, Action onDone);
  engine::Routine DragHintLoop(engine::Ref<engine::Transform> origin, engine::Ref<engine::Transform> destination);
  void Lift(engine::Transform& target);
  void DropLift();
  void FadeIn(engine::Image& image);
  void TypeMessage();
  void ParkHand(engine::Transform* hand);

  std::optional<std::string> _message;
  bool _focusing = false;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Canvas> _liftCanvas;
  engine::Ref<engine::GraphicRaycaster> _liftRaycaster;
  engine::Tween _typing;
  engine::Tween _dragMove;
  engine::RoutineHandle _dragLoop{};
};

}  // namespace OrvaneTeam
