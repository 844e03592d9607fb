#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventHandlers.h"
#include "ui_shell/ButtonBehaviour/BaseButtonBehavior.h"
#include "ui_shell/ButtonBehaviour/UIBaseComponents.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class Outline;

// The configurable button: seven behaviours (pointer enter, exit, down, up, click, double click, long
// click), hover colour and scale, state colours, click throttling, a tracking log line and a label. Needs an
// engine Button on its object (added when missing) and usually an Image. All its waits and tweens run in
// real time. Builders call Reset() once after adding it (the defaults step), as the editor does.
//
// The pointer enter, exit, down and up behaviours are named with a "Behavior" suffix: the plain names are the
// pointer handlers of the engine's interfaces.
class BaseButton : public UIBaseComponents,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler {
 public:
  // The click sound: an effect clip of the sound manager.
  std::string SFXKeyName;
  bool EnabledSFX = false;
  engine::Ref<engine::GameObject> NotificationIcon;
  bool EnabledStateColor = false;
  engine::Color NormalColor = engine::Color::white();
  engine::Color DisableColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  bool enabledHoverColor = false;
  engine::Color HoverColor = engine::Color::white();
  bool EnableOutline = false;
  engine::Ref<Outline> ButtonOutline;
  engine::Color OutlineColor = engine::Color::black();
  engine::Vector2 OutlineDistance{2, 2};
  bool TextButtonEnabled = false;
  engine::Ref<engine::Text> ButtonTextComponent;
  std::string TextButtonLanguageKey;
  engine::Color TextColor = engine::Color::white();
  // The label's font by name (the engine's texts have no fonts yet; kept for when they do).
  std::string TextFont;
  float AnimationScale = 1.2f;
  float AnimationDuration = 0.2f;
  engine::Ease AnimationEase = engine::Ease::OutBounce;
  std::string TrackingID = "default_btn_click";
  bool EnableTracking = true;
  bool AllowMultipleClicks = true;
  float DisableButtonBetweenClickInterval = 0.1f;
  float LongClickRegisterInterval = 0;
  float DoubleClickRegisterInterval = 0;

  BaseButtonBehavior OnPointerEnterBehavior{UIButtonBehaviorType::OnPointerEnter, false};
  BaseButtonBehavior OnPointerExitBehavior{UIButtonBehaviorType::OnPointerExit, false};
  BaseButtonBehavior OnPointerDownBehavior{UIButtonBehaviorType::OnPointerDown, false};
  BaseButtonBehavior OnPointerUpBehavior{UIButtonBehaviorType::OnPointerUp, false};
  BaseButtonBehavior OnClick{UIButtonBehaviorType::OnClick, false};
  BaseButtonBehavior OnDoubleClick{UIButtonBehaviorType::OnDoubleClick, false};
  BaseButtonBehavior OnLongClick{UIButtonBehaviorType::OnLongClick, false};

  static std::function<void(BaseButton*, UIButtonBehaviorType)> OnButotnAction;

  bool Interactable();
  void SetInteractable(bool value);
  engine::Button* Button();
  // The object's canvas group (added when missing).
  engine::CanvasGroup* CanvasGroup();

  void Awake() override;
  void OnDisable() override;
  void Init();
  void EnableButton();
  void DisableButton();
  // Not interactable for `duration` seconds of real time (nothing when already not interactable).
  void DisableButton(float duration);
  void UpdateButtonText(const std::string& text, const std::string& font, std::optional<engine::Color> color);
  void UpdateOutline();
  void TriggerButtonBehavior(BaseButtonBehavior& behavior);
  void PlayClickAnimation();
  void ToggleNotificationIcon(bool show);
  void RegisterLongClick();
  void UnRegisterLongClick();
  void ResetLongClick();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  // The defaults step.
  virtual void Reset();

  // Read by tests and tools.
  bool clickedOne() const { return _clickedOne; }
  bool executedLongClick() const { return _executedLongClick; }

 private:
  void RunBehavior(BaseButtonBehavior& behavior);
  void HandleClick();
  void ExecuteClick();
  void ExecuteDoubleClick();
  void ExecuteLongClick();
  // The click, double-click and long-click execution: the behaviour (with sound and log for a click), the
  // optional throttle, and the exit behaviour for a button that is no longer interactable.
  void Execute(BaseButtonBehavior& behavior, bool soundAndLog);
  void HoverScale(engine::Vector3 to);
  engine::Routine ClickRoutine();
  engine::Routine LongClickRoutine();
  engine::Routine ReEnableRoutine(float duration);
  engine::Routine ReadyAgainRoutine(BaseButtonBehavior* behavior, float interval);

  bool _clickedOne = false;
  float _doubleClickTimeoutCounter = 0;
  bool _executedLongClick = false;
  float _longClickTimeoutCounter = 0;
  engine::RoutineHandle _longClickRoutine{};
  engine::RoutineHandle _disableRoutine{};
  bool _longClickRunning = false;
  bool _disablePending = false;
  engine::Color _originalColor = engine::Color::white();
  engine::Vector3 _originalScale = engine::Vector3::one();
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace OrvaneTeam
