/*
 * Records each requested link in process-wide state and starts an external opener only when the
 * desktop switch is on and the address is a web one. The clipboard and the store host are plain
 * strings in the same state, so setting them touches nothing outside the process.
 */
#include "engine/services/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"

extern char** environ;

namespace engine {
namespace {
struct State {
  std::vector<std::string> opened;
  bool desktop = false;
  std::string clipboard;
  std::string storeHost = "https://play.google.com";
};
State& S() {
  static State state;
  return state;
}
StaticResetHook resetHook{[] {
  // The desktop switch survives the reset, while links, clipboard and store host return to their
  // initial values.
  bool desktop = S().desktop;
  S() = State{};
  S().desktop = desktop;
}};

// Any other scheme, such as "mailto:", is recorded but never opened.
bool IsWebAddress(std::string_view url) { return url.starts_with("https://") || url.starts_with("http://"); }

// The address is one argument of the opener, never parsed by a shell.
void OpenOnDesktop(const std::string& url) {
  pid_t pid = 0;
  std::string opener = "xdg-open";
  char* argv[] = {opener.data(), const_cast<char*>(url.c_str()), nullptr};
  // Reports only a failed start; what the opener does afterwards is not seen here.
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Debug::LogWarning("OpenURL: the desktop opener could not be started");
    return;
  }
  // Reap the opener off the main thread so it leaves no zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}
}  // namespace

void Platform::OpenURL(std::string_view url) {
  std::string u(url);
  Debug::Log("OpenURL: " + u);
  S().opened.push_back(u);
  if (S().desktop && IsWebAddress(u)) OpenOnDesktop(u);
}

const std::vector<std::string>& Platform::openedUrls() { return S().opened; }
void Platform::SetDesktopOpenerEnabled(bool enabled) { S().desktop = enabled; }
void Platform::SetClipboard(std::string text) { S().clipboard = std::move(text); }
const std::string& Platform::clipboard() { return S().clipboard; }
const std::string& Platform::storeHost() { return S().storeHost; }
void Platform::SetStoreHost(std::string host) { S().storeHost = std::move(host); }

}  // namespace engine
