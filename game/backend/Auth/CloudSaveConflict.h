#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tessmor {

// The rule that picks one of two copies of the cloud save slot. Both copies are parsed as the save record; a
// copy that is missing or does not parse loses. Otherwise the later `version` wins, compared component by
// component as numbers ("1.10" is later than "1.9"; a missing version is earlier than any), then the higher
// `versionSave`; a tie keeps the base copy. Texts are UTF-8.
class CloudSaveConflict {
 public:
  // True when the unmerged copy is accepted, false for the base copy.
  static bool ChooseUnmerged(const std::vector<std::uint8_t>& baseBytes, const std::vector<std::uint8_t>& unmergedBytes);
  // <0, 0, >0 as `a` is earlier than, equal to or later than `b`.
  static int CompareVersions(std::string_view a, std::string_view b);
};

}  // namespace Tessmor
