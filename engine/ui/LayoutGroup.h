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
// its preferred size (stretched when childForceExpand is set). The layout is redone by Rebuild(), and in
// LateUpdate when something it reads changed since: its own size, a child's size, anchors, pivot or active flag,
// a child coming, going or moving, or one of its settings (the rectangles tell it). A group that controls its
// children's sizes reads their preferred sizes (texts, pictures, nested groups), so it is redone every frame.
// The group's preferred size is what its children need.
class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  void Awake() override { Attach(); }
  void LateUpdate() override {
    if (dirty_ || controlWidth_ || controlHeight_ || attached_ != &transform()) Rebuild();
  }
  void OnEnable() override { Rebuild(); }
  void OnDestroy() override;

  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; dirty_ = true; }
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; dirty_ = true; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; dirty_ = true; }
  bool childControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool v) { controlWidth_ = v; dirty_ = true; }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool v) { controlHeight_ = v; dirty_ = true; }
  bool childForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool v) { expandWidth_ = v; dirty_ = true; }
  bool childForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool v) { expandHeight_ = v; dirty_ = true; }
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool v) { reverse_ = v; dirty_ = true; }

  // Something the layout reads changed: it is redone at the next LateUpdate.
  void MarkDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }

  bool isVertical() const { return vertical_; }
  float preferredWidth() const;
  float preferredHeight() const;
  // Places the children now.
  void Rebuild();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void LayoutChildren(std::vector<RectTransform*>& out) const;
  float ChildSize(RectTransform& child, int axis) const;
  // Tells this object's rectangle which group to mark when it changes.
  void Attach();
  bool vertical_;
  bool dirty_ = true;
  Transform* attached_ = nullptr;
  std::vector<RectTransform*> children_;
  std::vector<float> mainSizes_, crossSizes_;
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
