#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The operating system's package information of the installed application. The build number (version code)
// is a setting: set in code, or else read from the content text asset "PackageInfo" (member "versionCode").
// Without one the query fails, as the platform's does when the package cannot be found.
class PackageInfo {
 public:
  struct VersionCodeResult {
    bool ok = false;
    int64_t versionCode = 0;
    std::string error;  // the failure's message when not ok
  };

  static constexpr const char* kContentKey = "PackageInfo";

  static VersionCodeResult GetVersionCode();
  // Overrides the content's setting; none: the query fails. The static reset goes back to the content's.
  static void SetVersionCode(std::optional<int64_t> versionCode);
};

}  // namespace engine
