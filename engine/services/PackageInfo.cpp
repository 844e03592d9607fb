/*
 * Answers the build-number query from an in-code override when one was set, and otherwise by
 * parsing the content text on each call, with failures returned as a message in the result.
 */
#include "engine/services/PackageInfo.h"

#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"

namespace engine {
namespace {
struct Setting {
  // Kept apart from versionCode so that an override without a value still hides the content's
  // number.
  bool overridden = false;
  std::optional<int64_t> versionCode;
};
Setting& State() {
  static Setting setting;
  return setting;
}
StaticResetHook resetHook{[] { State() = {}; }};

struct PackageInfoText {
  std::optional<int64_t> versionCode;
};
ENGINE_JSON(PackageInfoText, versionCode)

constexpr const char* kNotFound = "package information has no build number";
}  // namespace

PackageInfo::VersionCodeResult PackageInfo::GetVersionCode() {
  std::optional<int64_t> code;
  if (State().overridden) {
    code = State().versionCode;
  } else if (auto text = ContentStore::ReadText(kContentKey)) {
    PackageInfoText parsed;
    std::string error;
    if (!json::TryParse(*text, parsed, error)) return {false, 0, "package information unreadable: " + error};
    code = parsed.versionCode;
  }
  // Reached with an empty override, with no content text, or with text that parsed but gave no
  // versionCode.
  if (!code) return {false, 0, kNotFound};
  return {true, *code, {}};
}

void PackageInfo::SetVersionCode(std::optional<int64_t> versionCode) {
  State().overridden = true;
  State().versionCode = versionCode;
}

}  // namespace engine
