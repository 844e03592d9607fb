#pragma once
#include <functional>

namespace engine {

// Every static holder (engine or game) registers a reset here, so the test harness can start each test clean.
class StaticRegistry {
 public:
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

// Registers a reset at static-initialisation time: `static engine::StaticResetHook hook{[] { ... }};`
struct StaticResetHook {
  explicit StaticResetHook(std::function<void()> reset) { StaticRegistry::Register(std::move(reset)); }
};

}  // namespace engine
