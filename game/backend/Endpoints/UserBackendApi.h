#pragma once
#include <string>

#include "backend/Records/UserRecords.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

// Profile changes. Neither changes the player state; the callers store what they sent.
class UserBackendApi {
 public:
  static engine::Task<bool> UserUpdateDisplayName(std::string displayName);
  static engine::Task<bool> UserUpdateAvatar(std::string avatarId);
};

}  // namespace OrvaneTeam
