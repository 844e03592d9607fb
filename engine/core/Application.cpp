/*
 * Holds the application and screen settings in one static state behind static accessors. Most
 * calls only store or return a value; nothing here acts on the frame rate, sleep timeout or
 * resolution. Quitting takes two steps: Quit records a request that can be polled, and
 * RaiseQuitting later marks the quit as under way and notifies subscribers.
 */
#include "engine/core/Application.h"

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {
struct AppState {
  int targetFrameRate = 60;
  std::string version = "1.0.0";
  std::string identifier = "com.orvaneteam.pallowin";
  bool development = false;
  bool quitRequested = false;
  bool quitting = false;
  Event<> quittingEvent;
  std::function<void()> restart;
  int sleepTimeout = Screen::SystemSetting;
  int width = 1080;
  int height = 1920;
};
// Built on first use, so a setter called from another file's static initialiser still finds it
// constructed.
AppState& State() {
  static AppState state;
  return state;
}
// The resolution is kept as well, along with the version, identifier and development flag.
StaticResetHook resetHook{[] {
  // Keep the identity settings the executable made; reset what a run changes.
  auto& s = State();
  s.targetFrameRate = 60;
  s.quitRequested = false;
  s.quitting = false;
  s.quittingEvent.Clear();
  s.restart = nullptr;
  s.sleepTimeout = Screen::SystemSetting;
}};
}  // namespace

int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
std::string Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
std::string Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string identifier) { State().identifier = std::move(identifier); }
RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }
bool Application::isDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool development) { State().development = development; }

// Only sets a flag, so the caller carries on and the rest of its code still runs.
void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
bool Application::isQuitting() { return State().quitting; }
Event<>& Application::quitting() { return State().quittingEvent; }
void Application::RaiseQuitting() {
  // Set before the event, so that subscribers already see isQuitting() as true. The guarded call
  // logs a subscriber that throws and goes on to the next.
  State().quitting = true;
  State().quittingEvent.InvokeGuarded("Application.quitting");
}

void Application::SetRestartHandler(std::function<void()> handler) { State().restart = std::move(handler); }
void Application::Restart() {
  // The handler is empty at start and after each reset, in which case the request is only logged.
  if (State().restart) {
    State().restart();
  } else {
    Debug::LogWarning("Application restart requested, but no restart handler is installed");
  }
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }
int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
void Screen::SetResolution(int width, int height) {
  State().width = width;
  State().height = height;
}

}  // namespace engine
