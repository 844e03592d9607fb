#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Overrides the sizes a layout group reads for this object (a value below 0 means "not set").
class LayoutElement : public Component {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool v);
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

// The sizes layouts read of an object: its layout element, else its layout group, else its graphic, else
// its rectangle's own size (for preferred) or 0 (for minimum).
class LayoutUtility {
 public:
  static float GetPreferredWidth(const GameObject& go);
  static float GetPreferredHeight(const GameObject& go);
  static float GetMinWidth(const GameObject& go);
  static float GetMinHeight(const GameObject& go);
  static float GetPreferredSize(const GameObject& go, int axis) {
    return axis == 0 ? GetPreferredWidth(go) : GetPreferredHeight(go);
  }
};

}  // namespace engine
