#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/time/Routine.h"

namespace Tessmor {

enum class AuthProviderType : int32_t { None = 0, GPGS = 1, IOS = 2, USER_PASSWORD = 3 };
ENGINE_ENUM(AuthProviderType, None, GPGS, IOS, USER_PASSWORD)

// A way of signing the player in to the game's server. A provider reports itself logged in only once the
// player's data download has finished, so start-up always sees a complete player state.
class IAuthProvider {
 public:
  virtual ~IAuthProvider() = default;
  // Signs in; the caller runs the routine on an engine component.
  virtual engine::Routine LoginAsync() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void SaveDataToCloud(std::string data, std::function<void(bool)> callback) = 0;
  virtual std::string GetUserId() = 0;
  virtual bool IsLoadataDone() = 0;
  // The cloud save text the provider holds; none when nothing was read.
  virtual std::optional<std::string> GetCloudSaveData() = 0;
};

}  // namespace Tessmor
