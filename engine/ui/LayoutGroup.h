#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// Places the active children of its object in a row (Horizontal) or a column (Vertical, top down) with
// padding and spacing. Children keep their own size unless childControlWidth/Height is set, which gives each
// its preferred size (stretched when childForceExpand is set). The layout is redone in LateUpdate and by
// Rebuild(); the group's preferred size is what its children need.
class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  void LateUpdate() override { Rebuild(); }
  void OnEnable() override { Rebuild(); }

  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
  bool childControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool v) { controlWidth_ = v; }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool v) { controlHeight_ = v; }
  bool childForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool v) { expandWidth_ = v; }
  bool childForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool v) { expandHeight_ = v; }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { reverse_ = v; }

  bool isVertical() const { return vertical_; }
  float preferredWidth() const;
  float preferredHeight() const;
  // Places the children now.
  void Rebuild();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  float ChildSize(RectTransform& child, int axis) const;
  bool vertical_;
  float spacing_ = 0;
  RectOffset padding_{};
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = true, expandHeight_ = true;
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Rebuilds the layout groups of a rectangle and everything under it, innermost first.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
