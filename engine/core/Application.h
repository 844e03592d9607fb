#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

// Process-wide facts and requests the game reads or makes (the platform's application object).
class Application {
 public:
  static std::string persistentDataPath();
  static void SetPersistentDataPath(std::string path);

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static std::string version();
  static void SetVersion(std::string version);
  static std::string identifier();
  static void SetIdentifier(std::string identifier);
  static RuntimePlatform platform();
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);

  // Asks the main loop to stop after the current frame (the quit callbacks run first).
  static void Quit();
  static bool quitRequested();
  static bool isQuitting();

  // Raised before OnApplicationQuit reaches the behaviours.
  static Event<>& quitting();
  // Called by the main loop when the application quits.
  static void RaiseQuitting();

  // The platform's restart of the application; the game's bootstrap installs what it means here.
  static void SetRestartHandler(std::function<void()> handler);
  static void Restart();
};

// Screen facts the game sets.
class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
  static int width();
  static int height();
  static void SetResolution(int width, int height);
};

}  // namespace engine
