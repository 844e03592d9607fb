#pragma once
#include <string>

namespace Tessmor {

// The other platform's key-value cloud: a stand-in that keeps nothing.
class iCloudManager {
 public:
  static void SaveDataToiCloud(const std::string& key, const std::string& value);
  static std::string LoadDataFromiCloud(const std::string& key);
};

}  // namespace Tessmor
