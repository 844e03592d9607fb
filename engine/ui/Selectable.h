#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The tints of a selectable's target graphic in each state.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return {}; }
  bool operator==(const ColorBlock&) const = default;
};

// A UI element the player can press (Button, Toggle, Slider, InputField, ScrollRect's scrollbars): the
// interactable flag (combined with the canvas groups above), the colour tint of its target graphic, and the
// pointer-state tracking.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Selectable();
  ~Selectable() override;
  Selectable(const Selectable&) = delete;
  Selectable& operator=(const Selectable&) = delete;
  // Every selectable that exists (active or not, in no particular order): what looks for a control by name
  // walks this, not every object of every scene.
  static const std::vector<Selectable*>& All();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // Active, enabled and interactable.
  bool IsActiveAndInteractable() const { return isActiveAndEnabled() && IsInteractable(); }

  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; RefreshTint(); }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; RefreshTint(); }
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  SelectionState currentSelectionState() const;
  // The tint the target graphic shows in the current state (its colour times the state's colour).
  Color currentTint() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

 protected:
  void RefreshTint();

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_{};
  Ref<Graphic> targetGraphic_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  std::size_t allIndex_ = 0;
};

}  // namespace engine
