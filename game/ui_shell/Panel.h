#pragma once
#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

// The base of every screen and popup the panel manager shows. The panel's root object carries the dim
// background image and takes the taps that hide it.
class Panel : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  bool preventBgScroll = false;
  // Seconds of the popup body's scale-in.
  float timeToShow = 0.2f;
  bool tapToHide = true;
  // The armed copy of tapToHide.
  bool cacheTapToHide = false;
  bool fade = true;
  engine::Ref<engine::Image> imgPanel;
  engine::Color colorPanel{0, 0, 0, 240.0f / 255.0f};
  // The popup body that scales in; none: no scaling.
  engine::Ref<engine::Transform> popup;
  bool isAllowScrollCamera = false;
  bool isFirstShow = false;
  bool _isClosed = true;
  bool blockTouched = true;
  bool physicBackEnable = true;
  bool duplicated = false;

  // Tap-to-hide: a tap on the panel's own root object (the dim background) hides it 0.1 s later (real time).
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The creation step: takes the background image when fading.
  void Awake() override;
  // The first-frame step: nothing in the base.
  void Start() override {}
  // `data` is the show type from the manager, or empty when re-shown.
  virtual void Show(const std::any& data, bool duplicated);
  virtual void Hide(const std::any& data);
  virtual void Back();
  virtual bool PhysicBackEnable() const { return physicBackEnable; }

  void UnlockTapToHide() { cacheTapToHide = tapToHide; }
  // Hides every stacked panel of this panel's exact type through the manager.
  void HideDelay();

  static constexpr const char* kClosedPopupSfx = "sfx_closed_popup.scene";
  static constexpr float kTapToHideDelay = 0.1f;
};

}  // namespace OrvaneTeam
