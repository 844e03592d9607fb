#pragma once
#include <functional>
#include <string>

namespace OrvaneTeam {

// The message popup (KeepCurrent) as the account screens open it; logged when the scene has no HUD.
class AccountMessage {
 public:
  static void Show(std::string message, std::function<void()> onClose = nullptr);
};

}  // namespace OrvaneTeam
