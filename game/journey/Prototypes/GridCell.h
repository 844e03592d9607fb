#pragma once
#include <compare>
#include <string>
#include <vector>

namespace OrvaneTeam {

// A cell of the placement grid.
struct GridCell {
  int x = 0, y = 0, z = 0;
  auto operator<=>(const GridCell&) const = default;
  std::string ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
  }
};

// A footprint in cells: width along x, height along y.
struct GridSize {
  int w = 1, h = 1;
};

// The cells an object of `size` covers at `cell`: (x + i, y + j, z), i outer, j inner.
inline std::vector<GridCell> CoveredCells(GridCell cell, GridSize size) {
  std::vector<GridCell> cells;
  for (int i = 0; i < size.w; ++i)
    for (int j = 0; j < size.h; ++j) cells.push_back({cell.x + i, cell.y + j, cell.z});
  return cells;
}

}  // namespace OrvaneTeam
