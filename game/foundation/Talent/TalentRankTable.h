#pragma once
#include <string_view>
#include <vector>

#include "foundation/Talent/TalentTreeData.h"

namespace OrvaneTeam {

// The talent ranks set for the talent screens, read from the content asset "TalentTreeData". The list runs
// from the highest rank down: the entry of rank r sits at index count - r.
class TalentRankTable {
 public:
  static constexpr const char* kAssetKey = "TalentTreeData";

  // Empty (logged) when the asset is missing or unreadable.
  static std::vector<TalentTreeData> ReadFromContent(std::string_view key = kAssetKey);
  // The index of rank r in such a list, clamped to the list: a rank the table lacks is drawn as the nearest
  // rank there. -1 for an empty list.
  static int IndexOfRank(int count, int rank);
};

}  // namespace OrvaneTeam
