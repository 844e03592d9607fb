#pragma once
#include <string_view>
#include <utility>

namespace engine {

// Logs the exception being handled (call it from a catch block) as "<where>: <what>", or
// "<where>: unknown exception" for one that is no std::exception.
void LogCaughtException(std::string_view where) noexcept;

// Runs a callback the engine invokes (a behaviour's, a handler's, a system's): whatever it throws is logged and
// goes no further, so the frame goes on. False when it threw.
template <class F>
bool GuardedCall(std::string_view where, F&& f) noexcept {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogCaughtException(where);
    return false;
  }
}

}  // namespace engine
