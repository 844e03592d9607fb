#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Something drawn on a canvas (Image, Text): a colour and whether it takes pointer hits. Nothing draws
// pixels; the state is what tests and the event system read.
class Graphic : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;

  Color color() const { return color_; }
  virtual void SetColor(Color c) { color_ = c; }
  // Keeps the colour, changes its alpha.
  void SetAlpha(float a) { Color c = color_; c.a = a; SetColor(c); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  // The rectangle of the object (nullptr when the object has a plain Transform).
  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;
  // The size the element asks of a layout (the sprite's or the text's size).
  virtual float preferredWidth() const { return 0; }
  virtual float preferredHeight() const { return 0; }

  // Every enabled graphic (unordered; the event system sorts hits by drawing order).
  static const std::vector<Graphic*>& all();

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
