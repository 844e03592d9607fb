/*
 * Shows a long list with a small pool of cells. ReloadData reads the item count and sizes the
 * content; until it has run the count is zero and no cell is made. Scroll events and LateUpdate
 * both lead to Refresh, which works out the first visible row, tops up the pool and hands cells
 * that left the range to rows that entered it. The data source fills a cell when it is given a
 * row, or for every row in range on a forced refresh.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* RecyclingListView::scroll() const { return GetComponent<ScrollRect>(); }

void RecyclingListView::Awake() {
  if (auto* s = scroll()) scrollHandle_ = s->onValueChanged().AddListener([this](Vector2 p) { OnScrolled(p); });
}

void RecyclingListView::OnDestroy() {
  if (auto* s = scroll(); s != nullptr && scrollHandle_ != 0) s->onValueChanged().RemoveListener(scrollHandle_);
  scrollHandle_ = 0;
}

void RecyclingListView::OnScrolled(Vector2) { Refresh(false); }

void RecyclingListView::LateUpdate() { Refresh(false); }

void RecyclingListView::ReloadData() {
  itemCount_ = dataSource_ != nullptr ? std::max(0, dataSource_->GetItemCount()) : 0;
  ScrollRect* s = scroll();
  RectTransform* content = s != nullptr ? s->content() : nullptr;
  if (content != nullptr) {
    // The last row has no spacing after it: 10 rows of 100 with spacing 10 make 1090.
    float height = itemCount_ > 0 ? static_cast<float>(itemCount_) * (rowHeight_ + spacing_) - spacing_ : 0;
    Vector2 top = content->anchoredPosition();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, height});
    // Keeps the scroll offset across a reload, pulled back if the list became too short for it.
    content->SetAnchoredPosition({0, std::clamp(top.y, 0.0f, std::max(0.0f, height - (s->viewport() ? s->viewport()->size().y : 0)))});
  }
  Refresh(true);
}

void RecyclingListView::ScrollToIndex(int index) {
  ScrollRect* s = scroll();
  RectTransform* content = s != nullptr ? s->content() : nullptr;
  if (content == nullptr) return;
  float viewH = s->viewport() != nullptr ? s->viewport()->size().y : 0;
  float maxTop = std::max(0.0f, content->size().y - viewH);
  // Rows near the end cannot reach the top: with pitch 110, content 1090 and a viewport of 400,
  // row 9 asks for 990 but gets 690.
  float y = std::clamp(static_cast<float>(std::max(0, index)) * (rowHeight_ + spacing_), 0.0f, maxTop);
  content->SetAnchoredPosition({content->anchoredPosition().x, y});
  // The content was moved directly, not through the ScrollRect, so no scroll event triggers this.
  Refresh(false);
}

GameObject* RecyclingListView::CellForIndex(int index) const {
  for (auto& c : cells_)
    if (c.index == index && c.go) return c.go.get();
  return nullptr;
}

std::vector<int> RecyclingListView::VisibleIndices() const {
  std::vector<int> out;
  for (auto& c : cells_)
    if (c.index >= 0 && c.go) out.push_back(c.index);
  std::sort(out.begin(), out.end());
  return out;
}

void RecyclingListView::Refresh(bool force) {
  ScrollRect* s = scroll();
  RectTransform* content = s != nullptr ? s->content() : nullptr;
  RectTransform* view = s != nullptr ? s->viewport() : nullptr;
  if (content == nullptr || view == nullptr || dataSource_ == nullptr) return;
  const float pitch = rowHeight_ + spacing_;
  if (pitch <= 0) return;
  // How far the content's top edge has moved above the viewport's top edge.
  std::array<Vector3, 4> cc, vc;
  content->GetWorldCorners(cc);
  view->GetWorldCorners(vc);
  float scale = std::abs(view->lossyScale().y) > 0 ? std::abs(view->lossyScale().y) : 1.0f;
  // Dividing by the scale turns world units into row units. Content pulled below the top edge
  // counts as not scrolled.
  float scrolled = std::max(0.0f, (cc[1].y - vc[1].y) / scale);
  int first = std::clamp(static_cast<int>(std::floor(scrolled / pitch)), 0, std::max(0, itemCount_ - 1));
  // The extra row covers one cut off at the top. With pitch 110, a viewport of 400 and a scroll of
  // 250, first is 2 and needed is 5, so rows 2 to 6 cover the visible 250 to 650.
  int needed = std::min(itemCount_, static_cast<int>(std::ceil(view->size().y / pitch)) + 1);
  if (!force && first == firstVisible_ && static_cast<int>(cells_.size()) >= needed) return;
  firstVisible_ = first;

  // Cells whose object is gone are dropped before counting, so that the loop below replaces them.
  cells_.erase(std::remove_if(cells_.begin(), cells_.end(), [](const Cell& c) { return !c.go; }), cells_.end());
  while (static_cast<int>(cells_.size()) < needed) {
    GameObject* go = factory_ ? factory_(*content) : (prototype_ != nullptr ? Instantiate(prototype_, content) : nullptr);
    // The pool stays short, so the next Refresh gets past the early return and tries again.
    if (go == nullptr) {
      Debug::LogError("RecyclingListView: no cell template");
      return;
    }
    // The fill loop casts the transform to RectTransform unchecked.
    if (dynamic_cast<RectTransform*>(&go->transform()) == nullptr) go->AddComponent<RectTransform>();
    cells_.push_back({Ref<GameObject>(go), -1});
  }
  int last = std::min(itemCount_, first + needed);
  // Keep cells that already show a row still in range; re-fill the others.
  std::vector<bool> shown(static_cast<std::size_t>(std::max(0, last - first)), false);
  for (auto& c : cells_) {
    if (!force && c.index >= first && c.index < last) shown[static_cast<std::size_t>(c.index - first)] = true;
    else c.index = -1;
  }
  // The search cannot run off the end: the pool holds at least last - first cells, and a row
  // already shown occupies just one of them.
  std::size_t next = 0;
  for (int i = first; i < last; ++i) {
    if (shown[static_cast<std::size_t>(i - first)]) continue;
    while (cells_[next].index != -1) ++next;
    Cell& cell = cells_[next];
    cell.index = i;
    auto& rt = static_cast<RectTransform&>(cell.go->transform());
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, rowHeight_});
    // Rows hang from the content's top edge, so y is negative: row 3 at pitch 110 sits at -330.
    rt.SetAnchoredPosition({0, -static_cast<float>(i) * pitch});
    cell.go->SetActive(true);
    dataSource_->SetCell(*cell.go, i);
  }
  // Spare cells are hidden, not destroyed, and stay available for later rows.
  for (auto& c : cells_)
    if (c.index == -1) c.go->SetActive(false);
}

}  // namespace engine
