#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Game {

class DataHelper {
 public:
  // A small JSON object of text members, one per line:
  // {\n"key": "value",\n"key2": "value2"\n}
  // Keys and values are written as JSON strings (quotes, backslashes and control characters escaped).
  static std::string QuickAPIBody(const std::vector<std::pair<std::string, std::string>>& values);
};

}  // namespace Game
