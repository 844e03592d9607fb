#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The engine-wide log. The switch (SetEnabled) only silences the output sinks; listeners added with
// AddListener (tests) see every line, so a test can check a message even after the game turned logging off.
class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  using Listener = std::function<void(LogLevel, std::string_view)>;
  // Returns a handle for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int handle);
};

}  // namespace engine
