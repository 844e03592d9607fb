#pragma once
#include <memory>

struct InitUserConfigWrapper;

namespace OrvaneTeam {

// The server's game configuration, replaced at every sign-in download; an empty record until then.
class ConfigData {
 public:
  static std::shared_ptr<InitUserConfigWrapper> ServerConfig;
  static void Reset();
};

}  // namespace OrvaneTeam
