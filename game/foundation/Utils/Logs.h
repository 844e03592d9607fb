#pragma once
#include <string_view>

namespace OrvaneTeam {

// Log forwarding for tools and debugging; onDevice is kept for callers and not used.
class Logs {
 public:
  static void Error(std::string_view message);
  static void Warning(std::string_view message, bool onDevice = false);
  static void Info(std::string_view message, bool onDevice = false);
  // Editor-only break into the debugger: there is no editor here, so it only logs after the delay.
  static void PauseEditor(float delaySecond);
};

}  // namespace OrvaneTeam
