/*
 * Keeps a registry of existing selectables and derives each one's visual state on demand. The
 * pointer handlers and OnDisable() only set flags; currentSelectionState() combines those flags
 * with IsInteractable(), and currentTint() turns the result into a colour. No state is cached, so
 * a change in a canvas group shows at the next read.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Never freed: selectables destroyed at exit still leave it.
std::vector<Selectable*>& Registry() {
  static auto* all = new std::vector<Selectable*>();
  return *all;
}
}  // namespace

Selectable::Selectable() {
  allIndex_ = Registry().size();
  Registry().push_back(this);
}

Selectable::~Selectable() {
  auto& all = Registry();
  // Removal moves the last entry into the freed slot, so allIndex_ must always match the position
  // in the list. Destroying A in [A, B, C] moves C to slot 0, sets its index to 0 and leaves [C,
  // B].
  if (allIndex_ < all.size() && all[allIndex_] == this) {
    all[allIndex_] = all.back();
    all[allIndex_]->allIndex_ = allIndex_;
    all.pop_back();
  }
}

const std::vector<Selectable*>& Selectable::All() { return Registry(); }

void Selectable::Awake() {
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  // Clears a press or hover in progress, which would otherwise still count after the next enable.
  pointerDown_ = false;
  pointerInside_ = false;
}

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }
void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  RefreshTint();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // Disabled wins over the pointer flags. A held press that leaves the rectangle reads as Normal,
  // and as Pressed again on re-entry, because pointerDown_ stays set.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::currentTint() const {
  if (transition_ != Transition::ColorTint) return Color::white();
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  float m = colors_.colorMultiplier;
  return {c.r * m, c.g * m, c.b * m, c.a * m};
}

// Nothing draws: the tint is read through currentTint(); the hook stays for a renderer.
void Selectable::RefreshTint() {}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = true;
  // A press counts as inside even if no enter event came first.
  pointerInside_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

}  // namespace engine
