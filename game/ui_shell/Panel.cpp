#include "ui_shell/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

void Panel::Awake() {
  if (fade) imgPanel = GetComponent<engine::Image>();
}

void Panel::Show(const std::any& /*data*/, bool isDuplicated) {
  duplicated = isDuplicated;
  if (popup && (!isFirstShow || !gameObject().activeSelf())) {
    popup->SetLocalScale(engine::Vector3::zero());
    isFirstShow = true;
  }
  gameObject().SetActive(true);
  // The show animations run in real time: a popup opened while the game is paused must still appear.
  if (popup) {
    engine::Tweens::Scale(*popup, 1.0f, timeToShow).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (fade && imgPanel) {
    imgPanel->SetAlpha(0.95f);
    engine::Ref<Panel> self(this);
    engine::Tweens::ColorTo(*imgPanel, colorPanel, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self] {
          if (self) self->_isClosed = false;
        });
  } else {
    _isClosed = false;
  }
  cacheTapToHide = tapToHide;
}

void Panel::Hide(const std::any& /*data*/) {
  if (popup) SoundManager::PlayEffect(kClosedPopupSfx);
  if (IsAlive() && gameObject().activeSelf()) gameObject().SetActive(false);
  if (HUDSystem* hud = HUDSystem::Existing()) hud->UpdateActiveScroll();
}

void Panel::OnPointerClick(engine::PointerEventData& eventData) {
  if (HUDSystem::TapToHideLocked) return;
  static const std::string kHideDelay = "HideDelay";
  if (cacheTapToHide && eventData.pointerCurrentRaycast.gameObject == &gameObject()) {
    // A delayed call ends with its behaviour, so the panel is alive when it runs.
    Invoke(kHideDelay, [this] { HideDelay(); }, kTapToHideDelay, true);
    // Disarmed until the next show (or UnlockTapToHide): a second tap cannot schedule a second hide.
    cacheTapToHide = false;
    return;
  }
  if (!IsInvoking(kHideDelay)) cacheTapToHide = tapToHide;
}

void Panel::HideDelay() {
  HUDSystem* hud = HUDSystem::Instance();
  Panel* first = GetComponent<Panel>();
  if (hud != nullptr && first != nullptr) hud->Hide(UIPanelsBase::TypeOf(*first), true);
}

void Panel::Back() {
  if (!PhysicBackEnable()) return;
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<Panel>();
}

}  // namespace OrvaneTeam
