/*
 * Measures a group's children and places them in a row or column. Rebuild collects the children
 * that take part, measures them along the main and cross axes, shares out or aligns the spare
 * room, then writes anchors, size and position to each. The preferred sizes use the same
 * collection and measuring, so a parent group sees what this one would need. The group also links
 * itself to its rectangle, which can then mark it dirty; that link must follow the current
 * transform and be dropped on destroy.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Attach() {
  attached_ = &transform();
  if (auto* rt = dynamic_cast<RectTransform*>(attached_)) rt->layout_ = this;
}

void HorizontalOrVerticalLayoutGroup::OnDestroy() {
  // The link is cleared only if it still points here, since another group may have attached to the
  // same rectangle.
  if (auto* rt = dynamic_cast<RectTransform*>(attached_); rt != nullptr && rt->layout_ == this) rt->layout_ = nullptr;
  attached_ = nullptr;
}

void HorizontalOrVerticalLayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* child : transform().children()) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    // Tests the child's own flag, so children can still be measured while a parent is inactive.
    if (rt == nullptr || !rt->gameObject().activeSelf()) continue;
    if (auto* e = rt->gameObject().GetComponent<LayoutElement>(); e != nullptr && e->ignoreLayout()) continue;
    out.push_back(rt);
  }
  if (reverse_) std::reverse(out.begin(), out.end());
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
  bool controlled = axis == 0 ? controlWidth_ : controlHeight_;
  // Reads the preferred size rather than the current one, so a stretch from an earlier rebuild is
  // not fed back into the next.
  if (controlled) return LayoutUtility::GetPreferredSize(child.gameObject(), axis);
  return axis == 0 ? child.size().x : child.size().y;
}

float HorizontalOrVerticalLayoutGroup::preferredWidth() const {
  std::vector<RectTransform*> children;
  LayoutChildren(children);
  float total = 0;
  for (auto* c : children) {
    float w = ChildSize(*c, 0);
    // Widths add up in a row, and the widest wins in a column. Widths 30 and 50 with spacing 5 and
    // 10 of horizontal padding give 95 for a row, 60 for a column.
    total = vertical_ ? std::max(total, w) : total + w;
  }
  if (!vertical_ && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  return total + static_cast<float>(padding_.horizontal());
}

float HorizontalOrVerticalLayoutGroup::preferredHeight() const {
  std::vector<RectTransform*> children;
  LayoutChildren(children);
  float total = 0;
  for (auto* c : children) {
    float h = ChildSize(*c, 1);
    total = vertical_ ? total + h : std::max(total, h);
  }
  if (vertical_ && !children.empty()) total += spacing_ * static_cast<float>(children.size() - 1);
  return total + static_cast<float>(padding_.vertical());
}

void HorizontalOrVerticalLayoutGroup::Rebuild() {
  if (attached_ != &transform()) Attach();
  // What the placing below changes (the children's anchors and sizes) marks the group again: that is its own
  // doing, so the flag is cleared at the end, however the rebuild ends.
  struct Clean {
    bool& dirty;
    ~Clean() { dirty = false; }
  } clean{dirty_};
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (self == nullptr) return;
  // The member vectors are reused as buffers, so a group redone every frame need not allocate each
  // time.
  auto& children = children_;
  LayoutChildren(children);
  if (children.empty()) return;
  Rect area = self->rect();
  const int mainAxis = vertical_ ? 1 : 0;
  const int crossAxis = 1 - mainAxis;
  float innerMain = (vertical_ ? area.height - padding_.vertical() : area.width - padding_.horizontal());
  float innerCross = (vertical_ ? area.width - padding_.horizontal() : area.height - padding_.vertical());

  auto& mainSizes = mainSizes_;
  auto& crossSizes = crossSizes_;
  mainSizes.clear();
  crossSizes.clear();
  float used = 0;
  for (auto* c : children) {
    mainSizes.push_back(ChildSize(*c, mainAxis));
    crossSizes.push_back(ChildSize(*c, crossAxis));
    used += mainSizes.back();
  }
  used += spacing_ * static_cast<float>(children.size() - 1);
  bool expandMain = vertical_ ? expandHeight_ : expandWidth_;
  bool controlMain = vertical_ ? controlHeight_ : controlWidth_;
  bool expandCross = vertical_ ? expandWidth_ : expandHeight_;
  bool controlCross = vertical_ ? controlWidth_ : controlHeight_;
  float extra = innerMain - used;
  // Stretching needs control of the main axis as well. With 200 inside, sizes 40 and 60 and
  // spacing 10, 110 is used and each child gets 45 more: 85 and 105. Nothing is then left to
  // align.
  if (expandMain && controlMain && extra > 0) {
    for (auto& s : mainSizes) s += extra / static_cast<float>(children.size());
    extra = 0;
  }

  // Alignment along each axis: 0 start, 0.5 middle, 1 end (rows read left to right, columns top down).
  int a = static_cast<int>(childAlignment_);
  // The remainder picks the column and the quotient the row: value 5 gives 1.0 across (right) and
  // 0.5 down (middle).
  float alignX = static_cast<float>(a % 3) * 0.5f;
  float alignY = static_cast<float>(a / 3) * 0.5f;  // 0 upper, 1 lower
  float alignMain = vertical_ ? alignY : alignX;
  float alignCross = vertical_ ? alignX : alignY;

  // Children that overflow start at the leading padding whatever the alignment, because negative
  // spare room counts as 0.
  float cursor = std::max(0.0f, extra) * alignMain;
  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& c = *children[i];
    float mainSize = mainSizes[i];
    float crossSize = controlCross && expandCross ? innerCross : crossSizes[i];
    // Not clamped, so a child larger than the inner area gets a negative offset unless aligned to
    // the start.
    float crossOffset = (innerCross - crossSize) * alignCross;
    // Child placed from its parent's upper-left corner.
    c.SetAnchors({0, 1}, {0, 1});
    Vector2 size = vertical_ ? Vector2{crossSize, mainSize} : Vector2{mainSize, crossSize};
    if (controlMain || controlCross) {
      // The size is read after the anchors are set, and an axis the group does not control keeps
      // it.
      Vector2 keep = c.size();
      c.SetSizeDelta({(vertical_ ? controlCross : controlMain) ? size.x : keep.x,
                      (vertical_ ? controlMain : controlCross) ? size.y : keep.y});
    }
    size = c.size();
    float x, y;
    if (vertical_) {
      x = static_cast<float>(padding_.left) + crossOffset;
      y = static_cast<float>(padding_.top) + cursor;
    } else {
      x = static_cast<float>(padding_.left) + cursor;
      y = static_cast<float>(padding_.top) + crossOffset;
    }
    Vector2 pv = c.pivot();
    // The anchored position locates the pivot, with y pointing up from the parent's top edge,
    // hence the minus. For x 10, y 20, size 100 by 40 and a centred pivot it is (60, -40).
    c.SetAnchoredPosition({x + size.x * pv.x, -(y + size.y * (1 - pv.y))});
    cursor += mainSize + spacing_;
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // Children go first so that sizes set by inner groups are in place when the outer group measures
  // them.
  for (Transform* child : root.children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) ForceRebuildLayoutImmediate(*rt);
  if (auto* g = root.gameObject().GetComponent<HorizontalOrVerticalLayoutGroup>()) g->Rebuild();
}

}  // namespace engine
