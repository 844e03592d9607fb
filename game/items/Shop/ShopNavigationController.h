/*
 * Declares the two shop navigations and the header component that switches between them, reporting
 * changes through one callback.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvaneTeam {

enum class ShopNavigation : int32_t { Main = 0, Guild = 1 };

// The shop header: the current navigation and, for guild members, a one-entry dropdown to the other one.
class ShopNavigationController : public engine::Behaviour {
 public:
  // Anchored Y positions the dropdown slides between; the open one lies lower by 190 units.
  static constexpr float kOpenY = -210.0f;
  static constexpr float kClosedY = -20.0f;

  std::optional<engine::Sprite> _iconMain;
  std::optional<engine::Sprite> _iconGuild;
  engine::Ref<engine::Button> _btnMain;
  engine::Ref<engine::Image> _btnMainIcon;
  engine::Ref<engine::Text> _txtTitle;
  engine::Ref<engine::GameObject> _dropdownContainer;
  engine::Ref<engine::Button> _btnDropdown;
  engine::Ref<engine::Image> _btnDropdownIcon;
  engine::Ref<engine::RectTransform> _iconArrow;
  engine::Ref<engine::Text> _txtTitleDropDown;
  engine::Ref<engine::RectTransform> _dropdownRect;
  float _slideDuration = 0.25f;
  bool _isDropdownVisible = false;
  // While false, header taps are ignored and the dropdown stays shut. SetNavigation sets it on
  // each call.
  bool _isShowDropdown = true;
  // Holds a single listener: assigning a new one replaces the old. It may be empty, and Raise
  // tests for that.
  std::function<void(ShopNavigation)> OnNavigationChanged;
  ShopNavigation _current = ShopNavigation::Main;

  void Start() override;

  void SetNavigation(ShopNavigation entry, bool showDropdownBtn);
  ShopNavigation Current() const { return _current; }
  void OnHeaderPressed();
  void OnDropdownPressed();

 private:
  void Redraw();
  void Raise();
  // The slide in progress, kept so that a new tap or a redraw can stop it before it finishes.
  engine::Tween _slide;
};

}  // namespace OrvaneTeam
