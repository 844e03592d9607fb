#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opening links and the clipboard. Opened links are recorded (and logged); they reach the desktop's opener
// only when that is switched on, and only for http and https addresses.
class Platform {
 public:
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();
  static void SetDesktopOpenerEnabled(bool enabled);

  static void SetClipboard(std::string text);
  static const std::string& clipboard();

  // The store's web address (host), a setting: the update prompt opens "<host>/store/apps/details?id=...".
  static const std::string& storeHost();
  static void SetStoreHost(std::string host);
};

}  // namespace engine
