/*
 * Drives the shop header: which navigation is current, and the dropdown that offers the other one.
 * SetNavigation and a press on the dropdown entry both store the new value, redraw with the
 * dropdown closed and then raise the change callback, so listeners run after the header is up to
 * date. Header taps only slide the dropdown open or shut.
 */
#include "items/Shop/ShopNavigationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void ShopNavigationController::Start() {
  if (_btnMain) _btnMain->onClick().AddListener([this] { OnHeaderPressed(); });
  if (_btnDropdown) _btnDropdown->onClick().AddListener([this] { OnDropdownPressed(); });
}

void ShopNavigationController::SetNavigation(ShopNavigation entry, bool showDropdownBtn) {
  _current = entry;
  _isShowDropdown = showDropdownBtn;
  if (_iconArrow) _iconArrow->gameObject().SetActive(showDropdownBtn);
  Redraw();
  // Raised even when the entry is the same as before; the shop panel relies on this to draw its
  // view on each opening.
  Raise();
}

void ShopNavigationController::Redraw() {
  const bool guild = _current == ShopNavigation::Guild;
  if (_btnMainIcon) _btnMainIcon->SetSprite(guild ? _iconGuild : _iconMain);
  if (_txtTitle) _txtTitle->SetText(guild ? "Guild" : "Main");
  if (_btnDropdownIcon) _btnDropdownIcon->SetSprite(guild ? _iconMain : _iconGuild);
  if (_txtTitleDropDown) _txtTitleDropDown->SetText(guild ? "Main" : "Guild");
  // A slide still running is stopped before the container is hidden, so it cannot go on moving a
  // closed dropdown.
  _slide.Kill();
  if (_dropdownContainer) _dropdownContainer->SetActive(false);
  _isDropdownVisible = false;
}

void ShopNavigationController::Raise() {
  if (OnNavigationChanged) OnNavigationChanged(_current);
}

void ShopNavigationController::OnHeaderPressed() {
  if (!_isShowDropdown) return;
  _slide.Kill();
  _isDropdownVisible = !_isDropdownVisible;
  if (_isDropdownVisible) {
    if (_dropdownContainer) _dropdownContainer->SetActive(true);
    if (_dropdownRect) _slide = engine::Tweens::AnchorPosY(*_dropdownRect, kOpenY, _slideDuration).SetEase(engine::Ease::OutCubic);
    if (_iconArrow) _iconArrow->SetLocalEulerAngles({0, 0, 0});
    return;
  }
  if (_iconArrow) _iconArrow->SetLocalEulerAngles({0, 0, 180});
  // With no rect to slide there is no tween to wait for, so the container is hidden at once.
  if (!_dropdownRect) {
    if (_dropdownContainer) _dropdownContainer->SetActive(false);
    return;
  }
  // The callback holds its own reference to the container and tests it, so it does not depend on
  // this controller when the slide ends.
  engine::Ref<engine::GameObject> container = _dropdownContainer;
  _slide = engine::Tweens::AnchorPosY(*_dropdownRect, kClosedY, _slideDuration)
               .SetEase(engine::Ease::InCubic)
               .OnComplete([container] {
                 if (container) container->SetActive(false);
               });
}

void ShopNavigationController::OnDropdownPressed() {
  _current = _current == ShopNavigation::Main ? ShopNavigation::Guild : ShopNavigation::Main;
  Redraw();
  Raise();
}

}  // namespace OrvaneTeam
