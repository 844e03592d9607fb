/*
 * Sends each message first to the registered listeners and then, while output is enabled, to a
 * colored spdlog logger on stderr. The three Log functions only choose a level; Write does the
 * work. The switch, listener list, handle counter and logger live in one state object built on
 * first use, so code running during static initialization can already log.
 */
#include "engine/log/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
  bool enabled = true;
  int nextHandle = 1;
  std::vector<std::pair<int, Debug::Listener>> listeners;
  std::shared_ptr<spdlog::logger> logger;

  LogState() {
    logger = spdlog::stderr_color_st("engine");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  // Listeners may add or remove listeners; walk a copy.
  if (!state.listeners.empty()) {
    // The copy is fixed for this message: a listener removed during the walk is still called once
    // more, and one added is first called for the next message.
    auto listeners = state.listeners;
    for (auto& [handle, listener] : listeners) listener(level, message);
  }
  if (!state.enabled) return;
  // The message is passed as an argument to "{}", so braces inside it are printed, not parsed as a
  // format.
  switch (level) {
    case LogLevel::Info: state.logger->info("{}", message); break;
    case LogLevel::Warning: state.logger->warn("{}", message); break;
    case LogLevel::Error: state.logger->error("{}", message); break;
  }
}

void Debug::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Debug::IsEnabled() { return State().enabled; }

int Debug::AddListener(Listener listener) {
  auto& state = State();
  int handle = state.nextHandle++;
  state.listeners.emplace_back(handle, std::move(listener));
  return handle;
}

void Debug::RemoveListener(int handle) {
  auto& listeners = State().listeners;
  std::erase_if(listeners, [handle](const auto& entry) { return entry.first == handle; });
}

}  // namespace engine
