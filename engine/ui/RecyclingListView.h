#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

// Supplies a recycling list: how many rows there are, and fills a row's cell for an index.
class IRecyclingListDataSource {
 public:
  virtual ~IRecyclingListDataSource() = default;
  virtual int GetItemCount() = 0;
  virtual void SetCell(GameObject& cell, int index) = 0;
};

// A vertical list of fixed-height rows on a ScrollRect that keeps only the cells that can be seen (plus one
// spare row) and re-fills them as the list scrolls. Put it on the ScrollRect's object; cells are made from a
// template prototype (or by a factory) under the content rectangle.
class RecyclingListView : public Behaviour {
 public:
  using CellFactory = std::function<GameObject*(Transform& parent)>;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void SetDataSource(IRecyclingListDataSource* source) { dataSource_ = source; }
  IRecyclingListDataSource* dataSource() const { return dataSource_; }
  // A template prototype (or a copy of one) for the cells.
  void SetCellPrototype(const GameObject* prototype) { prototype_ = prototype; }
  void SetCellFactory(CellFactory factory) { factory_ = std::move(factory); }
  float rowHeight() const { return rowHeight_; }
  void SetRowHeight(float h) { rowHeight_ = h; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }

  // Re-reads the item count, resizes the content and re-fills every visible cell.
  void ReloadData();
  // Scrolls so that row `index` is at the top.
  void ScrollToIndex(int index);
  // The cells that exist now, and the row each one shows (-1: spare, inactive).
  int cellCount() const { return static_cast<int>(cells_.size()); }
  int itemCount() const { return itemCount_; }
  GameObject* CellForIndex(int index) const;
  std::vector<int> VisibleIndices() const;

 private:
  struct Cell {
    Ref<GameObject> go;
    int index = -1;
  };
  void OnScrolled(Vector2);
  void Refresh(bool force);
  ScrollRect* scroll() const;
  IRecyclingListDataSource* dataSource_ = nullptr;
  const GameObject* prototype_ = nullptr;
  CellFactory factory_;
  float rowHeight_ = 100, spacing_ = 0;
  int itemCount_ = 0;
  int firstVisible_ = -1;
  std::vector<Cell> cells_;
  int scrollHandle_ = 0;
};

}  // namespace engine
