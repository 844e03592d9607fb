/*
 * Runs one focus at a time over the current screen. ShowMessage stores a text, and the next focus
 * types it, dims the screen, lifts the target above the dim and places a hand on it. A routine
 * then polls the condition each frame, and once it holds undoes the lift, calls the callback,
 * takes the hand back and hides the panel. Components are added to the target and the hand is
 * moved under it, so every focus has to be undone before the target's screen is used normally
 * again.
 */
#include "tutorial/TutorialPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Looks for the template by type among the HUD's sources, so repeated calls on one HUD add it
// once. The panel is shown with KeepCurrent, as the screen holding the target has to stay open
// beneath it.
TutorialPanel* TutorialPanel::Open() {
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) return nullptr;
  bool hasSource = false;
  for (const auto& source : hud->listPanelSource) hasSource = hasSource || dynamic_cast<TutorialPanel*>(source.get());
  // The steps run in the home scene and the battle scene alike: the panel joins any scene's HUD on first use.
  if (!hasSource) hud->AddPanelSource(kTemplateKey);
  return hud->Show<TutorialPanel>(ShowType::KeepCurrent, true);
}

// Stores the text for the next focus, which types it out and clears it; HasPendingMessage is true
// in between. The height is a fraction of the parent's: 0.25 in a parent 1920 high gives an
// anchored y of 480.
void TutorialPanel::ShowMessage(const std::string& message, float verticalHeight) {
  _message = message;
  if (!_messageTxt) return;
  _messageTxt->SetText(message);
  auto* rect = dynamic_cast<engine::RectTransform*>(&_messageTxt->transform());
  auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
  if (rect != nullptr && parent != nullptr) rect->SetAnchoredPosition({0, parent->rect().height * verticalHeight});
}

// Turns a click into a condition for FocusOnUIUntil. The flag is shared because the listener and
// the condition both outlive this call. With a null button it stays false, and the focus lasts
// until the panel is disabled.
void TutorialPanel::FocusOnUI(engine::Transform* target, engine::Button* button, Action onDone) {
  auto pressed = std::make_shared<bool>(false);
  engine::Ref<engine::Button> watched(button);
  engine::Button::ButtonClickedEvent::Handle listener{};
  if (button != nullptr) {
    listener = button->onClick().AddListener([pressed] {
      *pressed = true;
      engine::Debug::Log("TutorialPanel | FocusOnUI | OnButtonPressed");
    });
  }
  FocusOnUIUntil(
      target,
      [pressed, watched, listener] {
        if (!*pressed) return false;
        // The listener leaves with the check that sees the tap, so later clicks on the button no
        // longer reach this focus.
        if (engine::Button* b = watched.get()) b->onClick().RemoveListener(listener);
        return true;
      },
      std::move(onDone));
}

void TutorialPanel::OnDisable() {
  // A focus that ends normally has cleared the flag before hiding the panel, so this acts on
  // interrupted ones alone. The callback is not called here; waiters notice through IsFocusing.
  if (!_focusing) return;
  DropLift();
  _focusing = false;
  _target = nullptr;
}

void TutorialPanel::FocusOnUIUntil(engine::Transform* target, Condition condition, Action onDone,
                                   CustomPointer customPointer, engine::Transform* parentPointer,
                                   engine::Transform* pointerFrom, engine::Transform* pointerTo) {
  if (_fadeBG) _fadeBG->gameObject().SetActive(true);
  if (_mask) _mask->gameObject().SetActive(false);

  // A custom pointer needs both of its ends; otherwise the plain hand goes to the target's centre,
  // and with no target no hand is placed.
  if (customPointer && pointerFrom != nullptr && pointerTo != nullptr)
    customPointer(*this, parentPointer, pointerFrom, pointerTo);
  else if (target != nullptr)
    ShowPointerVFX(target, {0, 0});

  if (target != nullptr) Lift(*target);
  if (_fadeBG) FadeIn(*_fadeBG);
  if (_messageTxt) _messageTxt->gameObject().SetActive(_message.has_value());
  // TypeMessage reads _message, so the reset has to come after it. The reset keeps this text from
  // showing again in the next focus.
  if (_message) TypeMessage();
  _message.reset();

  _focusing = true;
  _target = target;
  // Started last, when the state it clears is already set: the condition may hold at its first
  // check.
  StartRoutine(FocusRoutine(std::move(condition), std::move(onDone)));
}

void TutorialPanel::FocusMaskOnUI(engine::Transform* target, engine::Button* button, Action onDone) {
  FocusOnUI(target, button, std::move(onDone));
  // Has to follow FocusOnUI, which turns the dim on and the mask off; in the other order the mask
  // would be hidden again.
  if (_fadeBG) _fadeBG->gameObject().SetActive(false);
  if (_mask) {
    _mask->gameObject().SetActive(true);
    if (target != nullptr) _mask->transform().SetPosition(target->position());
  }
  if (_maskBG) FadeIn(*_maskBG);
}

void TutorialPanel::FocusMaskOnUIUntil(engine::Transform* target, Condition condition, Action onDone) {
  FocusOnUIUntil(target, std::move(condition), std::move(onDone));
  if (_fadeBG) _fadeBG->gameObject().SetActive(false);
  if (_mask) {
    _mask->gameObject().SetActive(true);
    if (target != nullptr) _mask->transform().SetPosition(target->position());
  }
  if (_maskBG) FadeIn(*_maskBG);
}

engine::Routine TutorialPanel::FocusRoutine(Condition condition, Action onDone) {
  while (!(condition && condition())) co_await engine::NextFrame{};
  DropLift();
  // Cleared before the callback and before Hide, so both find the focus over and OnDisable has
  // nothing left to undo.
  _focusing = false;
  _target = nullptr;
  if (onDone) onDone();
  // The hand may sit under the target rather than the panel, so hiding the panel alone would leave
  // it on the control.
  HidePointerVFX();
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<TutorialPanel>();
}

void TutorialPanel::Lift(engine::Transform& target) {
  DropLift();
  engine::GameObject& go = target.gameObject();
  // A control that is a canvas of its own already sorts itself; only plain controls are lifted.
  if (go.GetComponent<engine::Canvas>() != nullptr) return;
  auto* canvas = go.AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  // One above the panel's own canvas: with the panel at 100 the control sorts at 101, over the
  // dim. The raycaster added below lets the new canvas receive taps.
  canvas->SetSortingOrder((_canvas ? _canvas->sortingOrder() : 0) + 1);
  _liftCanvas = canvas;
  _liftRaycaster = go.AddComponent<engine::GraphicRaycaster>();
}

void TutorialPanel::DropLift() {
  // Both Refs are null if the last target had a canvas of its own, so only components added by
  // Lift are destroyed.
  if (engine::GraphicRaycaster* raycaster = _liftRaycaster.get()) engine::Object::Destroy(raycaster);
  if (engine::Canvas* canvas = _liftCanvas.get()) {
    // Taken out of the sorting at once; the component itself goes at the end of the frame.
    canvas->SetOverrideSorting(false);
    engine::Object::Destroy(canvas);
  }
  _liftRaycaster = nullptr;
  _liftCanvas = nullptr;
}

void TutorialPanel::FadeIn(engine::Image& image) {
  // A fade still running from an earlier focus would fight the new one over the same colour.
  engine::Tween::KillAll(image);
  image.SetColor({0, 0, 0, 0});
  // Real time: the victory popup pauses the game while a step points at its home button.
  engine::Tweens::Fade(image, kDimAlpha, kDimSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void TutorialPanel::TypeMessage() {
  if (!_messageTxt) return;
  // Copied because the caller clears _message right after, while the typing goes on for many
  // frames.
  const std::string message = *_message;
  engine::Ref<engine::Text> label = _messageTxt;
  label->SetText("");
  _typing.Kill();
  // Every character up to the counter, so no frame rate leaves the message short.
  auto typeUpTo = [label, message](float counter) {
    engine::Text* text = label.get();
    if (text == nullptr) return;
    const auto wanted = static_cast<std::size_t>(std::max(0.0f, std::nearbyint(counter)));
    const std::size_t upTo = std::min(wanted, message.size());
    // The text only grows, and is set only when a new character is due. At 0.04 seconds each, 50
    // characters take 2 seconds, and after 1 second the first 25 are shown.
    if (text->text().size() < upTo) text->SetText(message.substr(0, upTo));
  };
  const float length = static_cast<float>(message.size());
  _typing = engine::Tweens::Float(0, length, length * kSecondsPerCharacter, typeUpTo)
                .SetTarget(*label)
                .SetUpdate(true)
                .OnComplete([label, message] {
                  if (engine::Text* text = label.get()) text->SetText(message);
                });
}

void TutorialPanel::ShowPointerVFX(engine::Transform* uiParent, engine::Vector2 localOffset) {
  if (engine::Transform* hand = _handPointer.get()) {
    if (uiParent != nullptr) hand->SetParent(uiParent, false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(hand)) {
      // Anchors and pivot at the centre make the offset count from the middle of the new parent,
      // whatever its size.
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetPivot({0.5f, 0.5f});
      rect->SetAnchoredPosition(localOffset);
    }
    hand->gameObject().SetActive(true);
  }
  if (_handImg) _handImg->gameObject().SetActive(false);
}

void TutorialPanel::ParkHand(engine::Transform* hand) {
  if (hand == nullptr) return;
  hand->gameObject().SetActive(false);
  if (hand->parent() != &transform()) hand->SetParent(&transform(), false);
}

void TutorialPanel::HidePointerVFX() {
  // The loop is stopped along with the tween, or its next pass would start a new move on a parked
  // hand.
  if (_dragLoop.valid()) StopRoutine(_dragLoop);
  _dragLoop = {};
  _dragMove.Kill();
  ParkHand(_handPointer.get());
  ParkHand(_handImg.get());
}

// Takes its arguments in the order of CustomPointer, so it can serve as one. It swaps the plain
// hand for the dragging one and replaces any running loop, so one loop at a time moves the hand.
void TutorialPanel::ShowPointerSetupTeam(engine::Transform* uiParent, engine::Transform* uiOri,
                                         engine::Transform* uiTarget) {
  if (_handPointer) _handPointer->gameObject().SetActive(false);
  engine::Transform* hand = _handImg.get();
  if (hand == nullptr) return;
  if (uiParent != nullptr) hand->SetParent(uiParent, false);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(hand)) {
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
  hand->gameObject().SetActive(true);
  if (_dragLoop.valid()) StopRoutine(_dragLoop);
  _dragLoop = StartRoutine(DragHintLoop(engine::Ref<engine::Transform>(uiOri), engine::Ref<engine::Transform>(uiTarget)));
}

engine::Routine TutorialPanel::DragHintLoop(engine::Ref<engine::Transform> origin,
                                            engine::Ref<engine::Transform> destination) {
  // One round takes 2 + 2 + 0.1 = 4.1 seconds: rest at the origin, glide to the destination, short
  // pause. The ends are checked again after the first wait, since either may be destroyed
  // meanwhile.
  while (origin && destination && _handImg) {
    _handImg->SetPosition(origin->position());
    co_await engine::WaitForSeconds{kDragWait};
    if (!destination || !_handImg) break;
    _dragMove = engine::Tweens::Move(*_handImg, destination->position(), kDragMove);
    co_await engine::WaitForSeconds{kDragMove};
    co_await engine::WaitForSeconds{kDragPause};
  }
}

}  // namespace OrvaneTeam
