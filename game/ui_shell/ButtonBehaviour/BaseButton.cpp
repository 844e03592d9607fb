/*
 * Turns pointer events into button reactions on top of an engine Button. The pointer handlers go
 * through TriggerButtonBehavior, which drops a reaction while the button is not interactable or
 * the behaviour is not Ready. Enter, exit, down and up run at once; a click goes through a routine
 * that also watches for a second tap, and a press starts the long-click timer. These paths share
 * the click and long-click flags and counters, which OnDisable clears. Init has to run before the
 * first hover, because it records the colour and scale that hovering returns to.
 */
#include "ui_shell/ButtonBehaviour/BaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBehaviour/Outline.h"
#include "ui_shell/ButtonBehaviour/UIAnimator.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

std::function<void(BaseButton*, UIButtonBehaviorType)> BaseButton::OnButotnAction;

bool BaseButton::Interactable() {
  auto* b = Button();
  return b != nullptr && b->interactable();
}

void BaseButton::SetInteractable(bool value) {
  if (auto* b = Button()) b->SetInteractable(value);
}

// Looked up on first use and then cached, so it also works before Awake. Even a plain
// Interactable() query can therefore add the component.
engine::Button* BaseButton::Button() {
  if (!_button) {
    _button = GetComponent<engine::Button>();
    if (!_button) _button = gameObject().AddComponent<engine::Button>();
  }
  return _button.get();
}

engine::CanvasGroup* BaseButton::CanvasGroup() {
  if (!_canvasGroup) {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
  }
  return _canvasGroup.get();
}

void BaseButton::Awake() {
  UIBaseComponents::Awake();
  Init();
}

// Records the current colour and scale as the rest state, so call it while the button is at rest.
// Run in the middle of a hover, it would take a scale of 1.1 as the new rest and the next hover
// would grow to 1.21.
void BaseButton::Init() {
  if (NotificationIcon) NotificationIcon->SetActive(false);
  if (EnabledStateColor) {
    if (auto* b = Button()) {
      engine::ColorBlock colors = b->colors();
      colors.normalColor = NormalColor;
      colors.disabledColor = DisableColor;
      b->SetColors(colors);
    }
  }
  _image = GetComponent<engine::Image>();
  if (_image) _originalColor = _image->color();
  _originalScale = transform().localScale();
  UpdateButtonText(TextButtonLanguageKey, TextFont, TextColor);
  UpdateOutline();
}

void BaseButton::OnDisable() {
  UIAnimator::StopAnimations(RectTransform(), AnimationType::Punch, true);
  for (BaseButtonBehavior* b : {&OnPointerEnterBehavior, &OnPointerExitBehavior, &OnPointerDownBehavior,
                                &OnPointerUpBehavior, &OnClick, &OnDoubleClick, &OnLongClick}) {
    // A behaviour still waiting out its DisableInterval would stay blocked if its routine ended
    // with the object.
    b->Ready = true;
  }
  // The timed switch-off is undone here, since its routine may not get to do it. The pending flag
  // keeps a button that was switched off by DisableButton() without a duration as it is.
  if (_disablePending) {
    StopRoutine(_disableRoutine);
    _disablePending = false;
    SetInteractable(true);
  }
  // Switching the object off ends the click and long-click routines: start the next press clean.
  _clickedOne = false;
  _doubleClickTimeoutCounter = 0;
  ResetLongClick();
}

void BaseButton::EnableButton() { SetInteractable(true); }

void BaseButton::DisableButton() { SetInteractable(false); }

void BaseButton::DisableButton(float duration) {
  // Leaves a running wait alone: a call for 0.5 s during a 0.1 s wait neither extends nor restarts
  // it.
  if (!Interactable()) return;
  SetInteractable(false);
  if (isActiveAndEnabled()) {
    _disablePending = true;
    _disableRoutine = StartRoutine(ReEnableRoutine(duration));
  }
}

engine::Routine BaseButton::ReEnableRoutine(float duration) {
  co_await engine::WaitForSecondsRealtime{duration};
  _disablePending = false;
  SetInteractable(true);
}

void BaseButton::UpdateButtonText(const std::string& text, const std::string& /*font*/,
                                  std::optional<engine::Color> color) {
  // An empty text or a missing colour leaves that part of the label as it was.
  if (!TextButtonEnabled || !ButtonTextComponent) return;
  if (!text.empty()) ButtonTextComponent->SetText(text);
  if (color) ButtonTextComponent->SetColor(*color);
}

void BaseButton::UpdateOutline() {
  if (!ButtonOutline) return;
  ButtonOutline->effectColor = OutlineColor;
  ButtonOutline->effectDistance = OutlineDistance;
}

void BaseButton::HoverScale(engine::Vector3 to) {
  engine::Tweens::Scale(transform(), to, 0.1f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
}

void BaseButton::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
  TriggerButtonBehavior(OnPointerEnterBehavior);
  if (enabledHoverColor && _image) _image->SetColor(HoverColor);
  // Scales from the recorded rest scale and not the current one, so repeated enters do not add up:
  // a rest of 1 goes to 1.1 each time. Colour and scale follow the pointer even when the trigger
  // above was dropped.
  HoverScale(_originalScale * 1.1f);
}

void BaseButton::OnPointerExit(engine::PointerEventData& /*eventData*/) {
  TriggerButtonBehavior(OnPointerExitBehavior);
  if (enabledHoverColor && _image) _image->SetColor(_originalColor);
  HoverScale(_originalScale);
}

void BaseButton::OnPointerDown(engine::PointerEventData& /*eventData*/) { TriggerButtonBehavior(OnPointerDownBehavior); }

void BaseButton::OnPointerUp(engine::PointerEventData& /*eventData*/) { TriggerButtonBehavior(OnPointerUpBehavior); }

void BaseButton::OnPointerClick(engine::PointerEventData& /*eventData*/) { TriggerButtonBehavior(OnClick); }

void BaseButton::TriggerButtonBehavior(BaseButtonBehavior& behavior) {
  if (!Interactable() || !behavior.Ready) return;
  switch (behavior.BehaviorType()) {
    case UIButtonBehaviorType::OnClick:
      // Goes on even when OnClick is not Enabled, because the same tap may be half of a double tap
      // or the release of a long click. Execute checks Enabled later.
      HandleClick();
      break;
    case UIButtonBehaviorType::OnPointerEnter:
    case UIButtonBehaviorType::OnPointerExit:
      if (!behavior.Enabled) break;
      RunBehavior(behavior);
      // Checked after the behaviour ran, as its action may have switched the object off. Ready
      // must not be cleared without a routine to set it again.
      if (behavior.DisableInterval > 0 && gameObject().activeInHierarchy()) {
        behavior.Ready = false;
        StartRoutine(ReadyAgainRoutine(&behavior, behavior.DisableInterval));
      }
      break;
    case UIButtonBehaviorType::OnPointerDown:
      if (OnLongClick.Enabled && Interactable()) RegisterLongClick();
      if (behavior.Enabled) RunBehavior(behavior);
      break;
    case UIButtonBehaviorType::OnPointerUp:
      // A finished long click keeps its flag through the release, so that HandleClick can still
      // recognise and swallow the click that follows. A shorter press is cancelled here.
      if (!_executedLongClick) ResetLongClick();
      if (behavior.Enabled) RunBehavior(behavior);
      break;
    case UIButtonBehaviorType::OnDoubleClick:
    // Not raised by a pointer handler: ClickRoutine and LongClickRoutine execute these two
    // themselves.
    case UIButtonBehaviorType::OnLongClick:
      break;
  }
}

// Holds a plain pointer across the wait, so the behaviour must outlive it; the handlers pass
// members of this button.
engine::Routine BaseButton::ReadyAgainRoutine(BaseButtonBehavior* behavior, float interval) {
  co_await engine::WaitForSecondsRealtime{interval};
  behavior->Ready = true;
}

// The action and the event fire as soon as the animation has been started, without waiting for its
// end.
void BaseButton::RunBehavior(BaseButtonBehavior& behavior) {
  if (!behavior.Enabled || !Interactable()) return;
  behavior.PlayAnimation(*this);
  behavior.OnTrigger.InvokeAction(&gameObject());
  behavior.OnTrigger.InvokeUnityEvent();
}

void BaseButton::HandleClick() {
  if (_executedLongClick) {
    // The release that ends a long click is not a click.
    ResetLongClick();
    return;
  }
  // The click itself runs inside the routine, so a click on an inactive object is dropped whole.
  if (gameObject().activeInHierarchy()) StartRoutine(ClickRoutine());
}

// Runs the click at once and then waits to see whether a second tap follows. With an interval of
// 0.2, taps at 0 s and 0.1 s execute the click twice and the double click once, from the first
// tap's routine.
engine::Routine BaseButton::ClickRoutine() {
  ExecuteClick();
  if (_clickedOne) {
    // The second tap of a double tap: the first tap's routine sees the flag cleared.
    _clickedOne = false;
    co_return;
  }
  // Tells whether this routine set the flag itself. With an interval of 0 the flag stays clear,
  // and without this check that would read as a double tap.
  bool waiting = false;
  if (_doubleClickTimeoutCounter < DoubleClickRegisterInterval) {
    _clickedOne = true;
    waiting = true;
    co_await engine::WaitForEndOfFrame{};
  }
  // Ends in one of two ways: the time runs out with the flag still set, a single tap, or a second
  // tap has cleared the flag, a double tap.
  while (_doubleClickTimeoutCounter < DoubleClickRegisterInterval && _clickedOne) {
    _doubleClickTimeoutCounter += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  if (waiting && !_clickedOne) ExecuteDoubleClick();
  // A counter left at the limit would make the next tap skip its wait for a second one.
  _doubleClickTimeoutCounter = 0;
  _clickedOne = false;
}

void BaseButton::Execute(BaseButtonBehavior& behavior, bool soundAndLog) {
  if (behavior.Enabled) {
    if (Interactable()) {
      if (soundAndLog) {
        // A one-shot effect: a button's tap never takes the music channel.
        if (EnabledSFX && !SFXKeyName.empty()) SoundManager::PlayEffect(SFXKeyName);
        if (EnableTracking) engine::Debug::Log("Button clicked: Tracking ID = " + TrackingID);
      }
      RunBehavior(behavior);
    }
    // Comes after the behaviour, which needs an interactable button to run. If the action has
    // already made the button not interactable, this call returns at once and starts no timer that
    // would turn it back on.
    if (!AllowMultipleClicks) DisableButton(DisableButtonBetweenClickInterval);
  }
  if (!Interactable() && OnPointerExitBehavior.Enabled && OnPointerExitBehavior.Ready) RunBehavior(OnPointerExitBehavior);
}

void BaseButton::ExecuteClick() { Execute(OnClick, true); }

void BaseButton::ExecuteDoubleClick() { Execute(OnDoubleClick, false); }

void BaseButton::ExecuteLongClick() { Execute(OnLongClick, false); }

void BaseButton::RegisterLongClick() {
  // A long click that has fired still waits for its release, so its flag must not be cleared by a
  // new press.
  if (_executedLongClick) return;
  ResetLongClick();
  if (!gameObject().activeInHierarchy()) return;
  _longClickRunning = true;
  _longClickRoutine = StartRoutine(LongClickRoutine());
}

engine::Routine BaseButton::LongClickRoutine() {
  // An interval of 0 skips the loop, and the long click fires without waiting.
  while (_longClickTimeoutCounter < LongClickRegisterInterval) {
    co_await engine::NextFrame{};
    _longClickTimeoutCounter += engine::Time::unscaledDeltaTime();
  }
  // Cleared before the action runs: if the action switches the object off, ResetLongClick then
  // does not try to stop the routine it is being called from.
  _longClickRunning = false;
  ExecuteLongClick();
  _executedLongClick = true;
}

// Cancels a press that is still counting, such as a release at 0.6 s with an interval of 1. A long
// click that has fired keeps its flag for HandleClick.
void BaseButton::UnRegisterLongClick() {
  if (!_executedLongClick) ResetLongClick();
}

void BaseButton::ResetLongClick() {
  // The handle is meaningful only while this flag is set.
  if (_longClickRunning) {
    StopRoutine(_longClickRoutine);
    _longClickRunning = false;
  }
  _executedLongClick = false;
  _longClickTimeoutCounter = 0;
}

// Grows to AnimationScale times the rest scale and then returns, each way taking
// AnimationDuration. The defaults of 1.2 and 0.2 give a peak of 1.2 times and 0.4 s in total.
void BaseButton::PlayClickAnimation() {
  engine::Sequence::Create()
      .SetUpdate(true)
      .SetTarget(transform())
      .Append(engine::Tweens::Scale(transform(), _originalScale * AnimationScale, AnimationDuration)
                  .SetEase(AnimationEase)
                  .SetUpdate(true))
      .Append(engine::Tweens::Scale(transform(), _originalScale, AnimationDuration).SetEase(AnimationEase).SetUpdate(true));
}

void BaseButton::ToggleNotificationIcon(bool show) {
  if (NotificationIcon) NotificationIcon->SetActive(show);
}

void BaseButton::Reset() {
  AllowMultipleClicks = true;
  // Both intervals are 0 until this step; at 0 no double click is detected and a long click has no
  // hold time.
  LongClickRegisterInterval = 1;
  DoubleClickRegisterInterval = 0.2f;
  _clickedOne = false;
  _doubleClickTimeoutCounter = 0;
  ResetLongClick();
  if (_disablePending) {
    StopRoutine(_disableRoutine);
    _disablePending = false;
  }
}

}  // namespace OrvaneTeam
