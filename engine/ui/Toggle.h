#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;
class Graphic;

// An on/off switch: a click flips isOn (a group keeps one member on); onValueChanged reports each change.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  using ToggleEvent = UIEvent<bool>;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleEvent& onValueChanged() { return onValueChanged_; }
  ToggleGroup* group() const;
  void SetGroup(ToggleGroup* group);
  // Shown while on (the check mark).
  Graphic* graphic() const;
  void SetGraphic(Graphic* g);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  bool isOn_ = false;
  ToggleEvent onValueChanged_;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

}  // namespace engine
