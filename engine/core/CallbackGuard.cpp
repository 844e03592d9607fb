#include "engine/core/CallbackGuard.h"

#include <exception>
#include <string>

#include "engine/log/Debug.h"

namespace engine {

void LogCaughtException(std::string_view where) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      Debug::LogError(std::string(where) + ": " + e.what());
    } catch (...) {
      Debug::LogError(std::string(where) + ": unknown exception");
    }
  } catch (...) {
    // Logging itself failed (out of memory): nothing more can be said.
  }
}

}  // namespace engine
